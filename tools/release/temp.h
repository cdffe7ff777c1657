// Stand-in of the release tools (a later module replaces this file): the
// copy of the code kept at the late start-up. It does nothing and answers 1.
#pragma once

int TempCodeBak_Copy();
