/* The published XXTEA block function (Corrected Block TEA) in plain C, as a
   reference for the kit's cipher: tests check against it, the benchmark races it.
   n > 1 enciphers n words in place, n < -1 deciphers -n words. */
#ifndef XXTEA_REFERENCE_H
#define XXTEA_REFERENCE_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
void xxtea_reference_btea(uint32_t* v, int n, const uint32_t key[4]);
#ifdef __cplusplus
}
#endif
#endif
