// The program's dialog templates, registered with the platform layer by
// numeric id.
#pragma once

void ResDialogs_Install();
