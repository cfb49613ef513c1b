// A shared object needs one source of its own; the layer checks of platform/CMakeLists.txt take
// everything else from the layers' archives.
