// libFuzzer entry point: arbitrary bytes as an image file dropped on the viewer, read through the
// viewer's loader with its size and allocation guards, the decode and the refusal of damage. Every
// input is either shown (an image and no message) or refused (a message and no image), and a
// shown image fits the guard. No allocation while an input is read may exceed the guard's limit
// (kMaxImageBytes), to the byte: a hook of the target's own sees every one. (libFuzzer's
// -malloc_limit_mb counts whole MiB and takes an allocation of exactly the limit for one beyond.)
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <sanitizer/allocator_interface.h>
#include <sanitizer/common_interface_defs.h>

#include "Viewer/ImageLoader.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_image_file: %s\n", what);
    std::abort();
}

// One application for the process, as the viewer has (the decoders' plugins load once), never
// destroyed: libFuzzer exits from anywhere, after Qt's own globals are gone.
QGuiApplication* application = nullptr;
bool reading = false;

void checkAllocation(const volatile void*, std::size_t size) {
    if (!reading || size <= static_cast<std::size_t>(kMaxImageBytes)) return;
    reading = false;
    std::fprintf(stderr, "fuzz_image_file: an allocation of %zu bytes, beyond the viewer's limit of %lld\n", size,
                 static_cast<long long>(kMaxImageBytes));
    __sanitizer_print_stack_trace();
    std::abort();
}
void forget(const volatile void*) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    __sanitizer_install_malloc_and_free_hooks(&checkAllocation, &forget);
    static int qtArgc = 1;
    static char name[] = "fuzz_image_file";
    static char* qtArgv[] = {name, nullptr};
    application = new QGuiApplication(qtArgc, qtArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    reading = true;
    const LoadedImage loaded = loadImage(file, QStringLiteral("dropped"));
    reading = false;

    if (loaded.image.isNull() == loaded.error.isEmpty())
        fail(loaded.image.isNull() ? "neither shown nor refused" : "shown and refused at once");
    if (loaded.image.isNull()) return 0;
    if (loaded.image.sizeInBytes() > kMaxImageBytes) fail("a shown image is larger than the guard allows");
    if (loaded.image.width() <= 0 || loaded.image.height() <= 0) fail("a shown image has no pixels");
    for (const double dpi : {loaded.dotsPerInchX, loaded.dotsPerInchY})
        if (!std::isfinite(dpi) || dpi <= 0) fail("a shown image has a resolution the rulers cannot count by");
    return 0;
}
