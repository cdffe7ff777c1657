// Test-only cost of the password hash.
#pragma once

// For the rest of the process, verifiers are made and checked at Argon2id's
// least cost: for tests whose subject is a personal file's writes, which
// make or check a verifier at every point they stop. A verifier made so
// matches its password only under that cost.
void LoonCodeCost_TestCheap();
