#include <stdio.h>

/* entry */
int main(void) {
    return 0; // done
}
