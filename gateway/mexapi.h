// The host interface that modules are written against: arrays, memory,
// messages, workspace variables and calls back into the host language.
//
// Arrays are column-major; a complex array keeps its real and imaginary
// parts in two separate planes of equal length. Size-bearing operations
// exist in two forms: the `_730` form takes and returns 64-bit sizes, the
// `_700` form 32-bit ones. A module binds the `_730` form unless it defines
// MX_COMPAT_32 before including this header. The plain names are the
// 32-bit form as well, for modules that were linked before the split.
#ifndef GATEWAY_MEXAPI_H
#define GATEWAY_MEXAPI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define MEXAPI_EXTERN_C extern "C"
#else
#define MEXAPI_EXTERN_C
#endif

#if defined(__GNUC__)
#define MEXAPI_NORETURN __attribute__((noreturn))
#define MEXAPI_EXPORT __attribute__((visibility("default")))
#else
#define MEXAPI_NORETURN
#define MEXAPI_EXPORT
#endif

typedef struct mxArray_tag mxArray;

#ifdef MX_COMPAT_32
typedef int mwSize;
typedef int mwIndex;
typedef int mwSignedIndex;
#else
typedef size_t mwSize;
typedef size_t mwIndex;
typedef ptrdiff_t mwSignedIndex;
#endif

// Class identifiers, numbered as the host's binary interface numbers them.
typedef enum {
  mxUNKNOWN_CLASS = 0,
  mxCELL_CLASS,
  mxSTRUCT_CLASS,
  mxLOGICAL_CLASS,
  mxCHAR_CLASS,
  mxVOID_CLASS,
  mxDOUBLE_CLASS,
  mxSINGLE_CLASS,
  mxINT8_CLASS,
  mxUINT8_CLASS,
  mxINT16_CLASS,
  mxUINT16_CLASS,
  mxINT32_CLASS,
  mxUINT32_CLASS,
  mxINT64_CLASS,
  mxUINT64_CLASS,
  mxFUNCTION_CLASS
} mxClassID;

typedef enum { mxREAL = 0, mxCOMPLEX = 1 } mxComplexity;

typedef bool mxLogical;
typedef uint16_t mxChar;

// --- size-bearing operations, 64-bit sizes -------------------------------
// Declared in mwSize and mwIndex, as every host declares them, so that module
// code written in those types compiles for each host whatever its own choice
// of 64-bit type. A module built for 32-bit sizes (MX_COMPAT_32) does not see
// them.
#ifndef MX_COMPAT_32
MEXAPI_EXTERN_C mxArray* mxCreateDoubleMatrix_730(mwSize m, mwSize n, mxComplexity flag);
MEXAPI_EXTERN_C mxArray* mxCreateNumericMatrix_730(mwSize m, mwSize n, mxClassID classid, mxComplexity flag);
MEXAPI_EXTERN_C mxArray* mxCreateNumericArray_730(mwSize ndim, const mwSize* dims, mxClassID classid,
                                                  mxComplexity flag);
MEXAPI_EXTERN_C mxArray* mxCreateLogicalMatrix_730(mwSize m, mwSize n);
MEXAPI_EXTERN_C mxArray* mxCreateCellMatrix_730(mwSize m, mwSize n);
MEXAPI_EXTERN_C mxArray* mxCreateSparse_730(mwSize m, mwSize n, mwSize nzmax, mxComplexity flag);
MEXAPI_EXTERN_C mwSize mxGetNumberOfDimensions_730(const mxArray* a);
MEXAPI_EXTERN_C const mwSize* mxGetDimensions_730(const mxArray* a);
MEXAPI_EXTERN_C int mxSetDimensions_730(mxArray* a, const mwSize* dims, mwSize ndim);
MEXAPI_EXTERN_C mwIndex* mxGetJc_730(const mxArray* a);
MEXAPI_EXTERN_C mwIndex* mxGetIr_730(const mxArray* a);
MEXAPI_EXTERN_C mxArray* mxGetCell_730(const mxArray* a, mwIndex index);
MEXAPI_EXTERN_C void mxSetCell_730(mxArray* a, mwIndex index, mxArray* value);
#endif

// --- size-bearing operations, 32-bit sizes -------------------------------
MEXAPI_EXTERN_C mxArray* mxCreateDoubleMatrix_700(int m, int n, mxComplexity flag);
MEXAPI_EXTERN_C mxArray* mxCreateNumericMatrix_700(int m, int n, mxClassID classid, mxComplexity flag);
MEXAPI_EXTERN_C mxArray* mxCreateNumericArray_700(int ndim, const int* dims, mxClassID classid, mxComplexity flag);
MEXAPI_EXTERN_C mxArray* mxCreateLogicalMatrix_700(int m, int n);
MEXAPI_EXTERN_C mxArray* mxCreateCellMatrix_700(int m, int n);
MEXAPI_EXTERN_C mxArray* mxCreateSparse_700(int m, int n, int nzmax, mxComplexity flag);
MEXAPI_EXTERN_C int mxGetNumberOfDimensions_700(const mxArray* a);
MEXAPI_EXTERN_C const int* mxGetDimensions_700(const mxArray* a);
MEXAPI_EXTERN_C int mxSetDimensions_700(mxArray* a, const int* dims, int ndim);
MEXAPI_EXTERN_C int* mxGetJc_700(const mxArray* a);
MEXAPI_EXTERN_C int* mxGetIr_700(const mxArray* a);
MEXAPI_EXTERN_C mxArray* mxGetCell_700(const mxArray* a, int index);
MEXAPI_EXTERN_C void mxSetCell_700(mxArray* a, int index, mxArray* value);

#ifndef MEXAPI_NO_SIZE_BINDING
#ifdef MX_COMPAT_32
#define MEXAPI_SIZE_FORM(name) name##_700
#else
#define MEXAPI_SIZE_FORM(name) name##_730
#endif
#define mxCreateDoubleMatrix MEXAPI_SIZE_FORM(mxCreateDoubleMatrix)
#define mxCreateNumericMatrix MEXAPI_SIZE_FORM(mxCreateNumericMatrix)
#define mxCreateNumericArray MEXAPI_SIZE_FORM(mxCreateNumericArray)
#define mxCreateLogicalMatrix MEXAPI_SIZE_FORM(mxCreateLogicalMatrix)
#define mxCreateCellMatrix MEXAPI_SIZE_FORM(mxCreateCellMatrix)
#define mxCreateSparse MEXAPI_SIZE_FORM(mxCreateSparse)
#define mxGetNumberOfDimensions MEXAPI_SIZE_FORM(mxGetNumberOfDimensions)
#define mxGetDimensions MEXAPI_SIZE_FORM(mxGetDimensions)
#define mxSetDimensions MEXAPI_SIZE_FORM(mxSetDimensions)
#define mxGetJc MEXAPI_SIZE_FORM(mxGetJc)
#define mxGetIr MEXAPI_SIZE_FORM(mxGetIr)
#define mxGetCell MEXAPI_SIZE_FORM(mxGetCell)
#define mxSetCell MEXAPI_SIZE_FORM(mxSetCell)
#endif

// --- operations without a size form --------------------------------------
MEXAPI_EXTERN_C mxArray* mxDuplicateArray(const mxArray* a);
MEXAPI_EXTERN_C void mxDestroyArray(mxArray* a);
MEXAPI_EXTERN_C mxArray* mxCreateString(const char* text);
MEXAPI_EXTERN_C mxArray* mxCreateStructMatrix(size_t m, size_t n, int nfields, const char** fieldnames);

MEXAPI_EXTERN_C size_t mxGetM(const mxArray* a);  // rows
MEXAPI_EXTERN_C size_t mxGetN(const mxArray* a);  // product of all other extents
MEXAPI_EXTERN_C size_t mxGetNumberOfElements(const mxArray* a);
MEXAPI_EXTERN_C size_t mxGetElementSize(const mxArray* a);
MEXAPI_EXTERN_C size_t mxGetNzmax(const mxArray* a);
MEXAPI_EXTERN_C mxClassID mxGetClassID(const mxArray* a);
MEXAPI_EXTERN_C const char* mxGetClassName(const mxArray* a);

MEXAPI_EXTERN_C double* mxGetPr(const mxArray* a);
MEXAPI_EXTERN_C double* mxGetPi(const mxArray* a);  // null for a real array
MEXAPI_EXTERN_C void* mxGetData(const mxArray* a);
MEXAPI_EXTERN_C void* mxGetImagData(const mxArray* a);
// Hand a block from mxMalloc/mxCalloc/mxRealloc to the array, which owns it from then on.
MEXAPI_EXTERN_C void mxSetPr(mxArray* a, double* pr);
MEXAPI_EXTERN_C void mxSetPi(mxArray* a, double* pi);
MEXAPI_EXTERN_C void mxSetData(mxArray* a, void* data);
MEXAPI_EXTERN_C void mxSetImagData(mxArray* a, void* data);
MEXAPI_EXTERN_C double mxGetScalar(const mxArray* a);

MEXAPI_EXTERN_C bool mxIsComplex(const mxArray* a);
MEXAPI_EXTERN_C bool mxIsDouble(const mxArray* a);
MEXAPI_EXTERN_C bool mxIsSingle(const mxArray* a);
MEXAPI_EXTERN_C bool mxIsSparse(const mxArray* a);
MEXAPI_EXTERN_C bool mxIsNumeric(const mxArray* a);
MEXAPI_EXTERN_C bool mxIsLogical(const mxArray* a);  // logical class, or a double array marked logical
MEXAPI_EXTERN_C bool mxIsChar(const mxArray* a);
MEXAPI_EXTERN_C bool mxIsCell(const mxArray* a);
MEXAPI_EXTERN_C bool mxIsStruct(const mxArray* a);
MEXAPI_EXTERN_C bool mxIsEmpty(const mxArray* a);
// Marks a double array as logical (its storage stays double); an unsigned
// 8-bit array becomes of the logical class.
MEXAPI_EXTERN_C void mxSetLogical(mxArray* a);

// Blocks live until the end of the current call unless attached to an array
// that the call returns, or freed.
MEXAPI_EXTERN_C void* mxMalloc(size_t n);
MEXAPI_EXTERN_C void* mxCalloc(size_t n, size_t size);
MEXAPI_EXTERN_C void* mxRealloc(void* ptr, size_t n);
MEXAPI_EXTERN_C void mxFree(void* ptr);

MEXAPI_EXTERN_C double mxGetNaN(void);
MEXAPI_EXTERN_C double mxGetInf(void);

// --- services of the host (libmex) ---------------------------------------
// Ends the call at once: the host abandons it, releases its arrays and
// blocks and shows the text as an error.
MEXAPI_EXTERN_C MEXAPI_NORETURN void mexErrMsgTxt(const char* text);
// The same with an identifier of the condition ("component:mnemonic"), the
// message formatted as mexPrintf formats its text.
MEXAPI_EXTERN_C MEXAPI_NORETURN void mexErrMsgIdAndTxt(const char* identifier, const char* format, ...);
MEXAPI_EXTERN_C int mexPrintf(const char* format, ...);
MEXAPI_EXTERN_C int mexCallMATLAB(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[], const char* name);
// A copy of the workspace variable, or null; owned by the call.
MEXAPI_EXTERN_C mxArray* mexGetVariable(const char* workspace, const char* name);
MEXAPI_EXTERN_C int mexPutVariable(const char* workspace, const char* name, const mxArray* value);

// The single entry of every module.
MEXAPI_EXTERN_C MEXAPI_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

#endif  // GATEWAY_MEXAPI_H
