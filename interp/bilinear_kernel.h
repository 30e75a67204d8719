// The bilinear interpolation kernel: a stack of equally sized images
// (rows x cols x nimages, column-major) sampled at count points, in double
// arithmetic, each operation rounded on its own and never fused. T is the
// storage type (double or single); single values are widened exactly on load
// and the result narrowed once on store.
//
// nan is the host's NaN, given to every point outside.
//
// Point n has column coordinate X[n] and row coordinate Y[n], counted from 1;
// its result in plane k is out[n + k*count].
//   outside (X < 1, X > cols, Y < 1, Y > rows, or a NaN coordinate) = NaN
//   inside: the four pixels of the cell (r0, c0) .. (r0+1, c0+1) around the
//   point, weighted; a point on the last column (row) takes the cell ending
//   there, with the whole weight on that column (row).
// An image of one row or one column has no second row or column for that
// cell: the terms that would lie outside the image (zero weight, or at most
// 2^-53) are left out and the result is formed from the in-image terms.
//
// The caller keeps count * nimages and rows * cols * nimages below 2^31.
// Offsets into the stack are formed in 64 bits all the same: rows * cols
// alone may pass 2^31 when the stack holds no image.
#ifndef INTERP_BILINEAR_KERNEL_H
#define INTERP_BILINEAR_KERNEL_H

#include <cmath>
#include <cstdint>

namespace interp {

template <class T>
void bilinsample(const T* images, const T* X, const T* Y, T* out, int32_t count, int32_t rows, int32_t cols,
                 int32_t nimages, T nan) {
  if (count <= 0) return;
  const int64_t planeSize = static_cast<int64_t>(rows) * cols;
  const double lastRow = rows;
  const double lastColumn = cols;
  for (int32_t n = 0; n < count; ++n) {
    double s = static_cast<double>(X[n]);
    double t = static_cast<double>(Y[n]);
    // floor(s) < 1 exactly when s < 1; the comparisons also send NaN outside.
    if (!(s >= 1 && s <= lastColumn && t >= 1 && t <= lastRow)) {
      for (int32_t k = 0; k < nimages; ++k) out[n + k * count] = nan;
      continue;
    }
    // now 1 <= s <= cols and 1 <= t <= rows
    const int32_t fs = static_cast<int32_t>(std::floor(s));
    const int32_t ft = static_cast<int32_t>(std::floor(t));
    int64_t i = static_cast<int64_t>(fs - 1) * rows + ft;  // element of pixel (ft, fs) in plane 0, from 1
    int32_t c0 = fs;
    int32_t r0 = ft;
    if (s == lastColumn) {
      s = s + 1;
      i = i - rows;
      c0 = c0 - 1;
    }
    const double dx = s - fs;
    if (t == lastRow) {
      t = t + 1;
      i = i - 1;
      r0 = r0 - 1;
    }
    const double dy = t - ft;

    const double w11 = dx * dy;
    const double w00 = ((1 + w11) - dy) - dx;
    const double w10 = dy - w11;
    const double w01 = dx - w11;

    const int64_t a = i - 1;     // (r0, c0); a + 1 is (r0 + 1, c0)
    const int64_t b = a + rows;  // (r0, c0 + 1); b + 1 is (r0 + 1, c0 + 1)
    // Only in an image of one row (column) does the cell begin before it.
    const bool rowInside = r0 >= 1;
    const bool columnInside = c0 >= 1;
    int64_t plane = 0;
    for (int32_t k = 0; k < nimages; ++k, plane += planeSize) {
      const T* z = images + plane;
      double sum;
      if (rowInside && columnInside) {
        sum = ((w00 * static_cast<double>(z[a]) + w10 * static_cast<double>(z[a + 1])) +
               w01 * static_cast<double>(z[b])) +
              w11 * static_cast<double>(z[b + 1]);
      } else if (columnInside) {  // one row: the row r0 + 1 alone
        sum = w10 * static_cast<double>(z[a + 1]) + w11 * static_cast<double>(z[b + 1]);
      } else if (rowInside) {  // one column: the column c0 + 1 alone
        sum = w01 * static_cast<double>(z[b]) + w11 * static_cast<double>(z[b + 1]);
      } else {  // a single pixel
        sum = w11 * static_cast<double>(z[b + 1]);
      }
      out[n + k * count] = static_cast<T>(sum);
    }
  }
}

}  // namespace interp

#endif  // INTERP_BILINEAR_KERNEL_H
