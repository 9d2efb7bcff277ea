/* The published XXTEA block function (Corrected Block TEA) in plain C, as a
   reference for the kit's cipher: tests check against it, the benchmark races it.
   n > 1 enciphers n words in place, n < -1 deciphers -n words. */
#ifndef XXTEA_REFERENCE_H
#define XXTEA_REFERENCE_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
#include <stddef.h>
void xxtea_reference_btea(uint32_t* v, int n, const uint32_t key[4]);
/* The kit's byte front over btea (little-endian host): `out` takes
   4 * (ceil(len / 4) + 1) bytes; returns that size (0 for no data). */
size_t xxtea_reference_encrypt(const uint8_t* data, size_t len, const uint8_t key[16], uint8_t* out);
/* Deciphers `len` bytes into `out` (at least len bytes); returns the plain
   length, or -1 when the length word is out of range. */
long xxtea_reference_decrypt(const uint8_t* data, size_t len, const uint8_t key[16], uint8_t* out);
#ifdef __cplusplus
}
#endif
#endif
