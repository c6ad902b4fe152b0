// A library named fbclient.dll that is not Firebird's: none of the client's
// functions, only one of its own, so that loading it succeeds and resolving
// the client's functions fails.
extern "C" __declspec(dllexport) int qv_non_firebird() {
    return 0;
}
