/*
 * Enciphers and deciphers byte buffers with XXTEA. The two byte functions copy the input into a
 * zero-padded word array, run the block function in place and copy the result out. Encryption
 * appends the byte length as a last word, which decryption reads back to drop the padding.
 */
#include "xxtea_reference.h"

#include <stdlib.h>
#include <string.h>

#define DELTA 0x9e3779b9
#define MX (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z)))

void xxtea_reference_btea(uint32_t* v, int n, const uint32_t key[4]) {
    uint32_t y, z, sum;
    unsigned p, rounds, e;
    if (n > 1) {
        /* Short blocks get more rounds: n = 2 gives 32, n above 52 gives 6. */
        rounds = 6 + 52 / n;
        sum = 0;
        z = v[n - 1];
        do {
            sum += DELTA;
            e = (sum >> 2) & 3;
            for (p = 0; p < (unsigned)n - 1; p++) {
                y = v[p + 1];
                z = v[p] += MX;
            }
            /* The loop leaves p at n - 1, which MX reads to pick the key word. */
            y = v[0];
            z = v[n - 1] += MX;
        } while (--rounds);
    } else if (n < -1) {
        n = -n;
        rounds = 6 + 52 / n;
        sum = rounds * DELTA;
        y = v[0];
        do {
            e = (sum >> 2) & 3;
            for (p = n - 1; p > 0; p--) {
                z = v[p - 1];
                y = v[p] -= MX;
            }
            z = v[n - 1];
            y = v[0] -= MX;
            sum -= DELTA;
        } while (--rounds);
    }
}

size_t xxtea_reference_encrypt(const uint8_t* data, size_t len, const uint8_t key[16], uint8_t* out) {
    if (len == 0) return 0;
    /* Five bytes need two data words plus the length word: n = 3. */
    size_t n = (len + 3) / 4 + 1;
    uint32_t* v = calloc(n, 4);
    uint32_t k[4];
    memcpy(k, key, 16);
    memcpy(v, data, len);
    v[n - 1] = (uint32_t)len;
    xxtea_reference_btea(v, (int)n, k);
    memcpy(out, v, n * 4);
    free(v);
    return n * 4;
}

long xxtea_reference_decrypt(const uint8_t* data, size_t len, const uint8_t key[16], uint8_t* out) {
    if (len == 0) return 0;
    size_t n = (len + 3) / 4;
    uint32_t* v = calloc(n, 4);
    uint32_t k[4];
    memcpy(k, key, 16);
    memcpy(v, data, len);
    xxtea_reference_btea(v, -(int)n, k);
    long total = (long)n * 4 - 4, m = (long)(int32_t)v[n - 1];
    /* With n = 3, total is 8, so only lengths 5 to 8 pass. */
    if (m < total - 3 || m > total || m < 0) {
        free(v);
        return -1;
    }
    memcpy(out, v, (size_t)m);
    free(v);
    return m;
}
