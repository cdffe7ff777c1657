// Honours: table Hono of the personal file, dated deeds of the learner.
#pragma once

// The refresh step of the honours page: nothing is derived yet; 0.
int LoonHonoBank_Fill();
