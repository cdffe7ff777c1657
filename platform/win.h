// The whole platform layer: include this where the program calls its host.
#pragma once

#include "platform/win_types.h"
#include "platform/win_file.h"
#include "platform/win_window.h"
#include "platform/win_gdi.h"
#include "platform/win_res.h"
#include "platform/win_ctrl.h"
#include "platform/win_dialog.h"
#include "platform/win_sound.h"
#include "platform/win_clip.h"
#include "platform/win_shell.h"
