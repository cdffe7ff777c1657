// Swaps two names with renameat2's RENAME_EXCHANGE, over and over until
// it is ended, as another user racing a check of one of them would: each
// name always stands for one of the two, never for nothing.
//
//   exchange_loop A B
#include <fcntl.h>
#include <stdio.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "exchange_loop: takes two names\n");
        return 2;
    }
    for (;;) {
        if (renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) != 0) {
            std::perror("exchange_loop");
            return 1;
        }
    }
}
