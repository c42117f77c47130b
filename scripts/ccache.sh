# Sourced by the build scripts. With ccache installed, compilations are cached with the tree's
# paths made relative (CCACHE_BASEDIR, -ffile-prefix-map), so a fresh clone in another folder, as
# CI makes, reuses what an earlier build of the same sources compiled. Sets ccache_cmake (the
# CMake arguments) and ccache_flags (compiler flags to add); both stay empty without ccache.
ccache_cmake=()
ccache_flags=""
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$PWD
  ccache_cmake=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  ccache_flags="-ffile-prefix-map=$PWD=."
fi
