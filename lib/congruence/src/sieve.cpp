#include "congruence/sieve.h"

void fill_sieve(int table[], int limit) {
    table[0] = 0;
    table[1] = 0;
    for (int k = 2; k <= limit; ++k) {
        table[k] = k;
    }
    int p = 2;
    while (p * p <= limit) {
        for (int multiple = 2 * p; multiple <= limit; multiple += p) {
            table[multiple] = 0;
        }
        // A prime lies between p and 2p <= p * p <= limit, so the search stays in the table.
        do {
            ++p;
        } while (table[p] == 0);
    }
}
