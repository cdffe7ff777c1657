// The program's resource table: installs every built-in resource into the
// platform layer.
#pragma once

void Resources_Install();
