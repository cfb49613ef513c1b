// Files the viewer cannot show are refused with a message on stderr, and the viewer goes on with
// what it showed; scripts it cannot follow stop it with a message naming the line.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cstdint>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/TestSupport.h"
#include "tests/e2e/ViewerRun.h"

namespace {

using zelk_test::PrintTo;

std::string ImageBytes(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return png.toStdString();
}

std::string PngBytes(int width, int height) { return ImageBytes(width, height, "PNG"); }

// The PNG with one byte of its chunk of this type (its data when it has some) changed, so that
// the chunk's checksum no longer holds.
std::string PngWithDamagedChunk(const std::string& type) {
    std::string png = PngBytes(200, 150);
    const std::size_t at = png.find(type);
    if (at == std::string::npos) throw std::runtime_error("no " + type + " chunk");
    png[at + 4] = static_cast<char>(png[at + 4] ^ 0x01);
    return png;
}

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string PngChunk(const std::string& type, const std::string& data) {
    return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data + BigEndian(Crc32(type + data));
}

// A well-formed PNG that says it holds 60000 x 60000 pixels of 32 bits (about 14 GB once
// decoded) and holds a few bytes.
std::string HugePng() {
    const std::string header = BigEndian(60000) + BigEndian(60000) + std::string{8, 6, 0, 0, 0};
    const QByteArray compressed = qCompress(QByteArray(16, '\0'));
    // qCompress puts the length in front of the zlib stream.
    const std::string data = compressed.mid(4).toStdString();
    return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", data) + PngChunk("IEND", "");
}

struct TBadFileRow {
    std::string Name;
    // Makes the file and returns its path.
    std::function<std::string(TViewerRunner&)> make;
    std::string says;
};

const TBadFileRow kBadFileRows[] = {
    {"Missing", [](TViewerRunner& v) { return v.PathOf("nowhere.png"); }, "there is no such file"},
    {"Directory",
     [](TViewerRunner& v) {
         std::filesystem::create_directory(v.PathOf("folder.png"));
         return v.PathOf("folder.png");
     },
     "it is not a file"},
    {"EmptyFile", [](TViewerRunner& v) { return v.MakeFile("empty.png", ""); }, "not an image"},
    {"TextFile", [](TViewerRunner& v) { return v.MakeFile("notes.png", "These are notes, not a picture.\n"); },
     "not an image"},
    {"TruncatedPng",
     [](TViewerRunner& v) {
         const std::string png = PngBytes(200, 150);
         return v.MakeFile("cut.png", png.substr(0, png.size() / 2));
     },
     "truncated or corrupt"},
    {"CorruptPixelData",
     [](TViewerRunner& v) {
         std::string png = PngBytes(200, 150);
         const std::size_t data = png.find("IDAT") + 4;
         for (std::size_t i = data + 2; i < data + 200 && i < png.size(); ++i) png[i] = static_cast<char>(png[i] ^ 0x5A);
         return v.MakeFile("scrambled.png", png);
     },
     "truncated or corrupt"},
    // libjpeg fills what is missing with grey and says so only as a warning.
    {"TruncatedJpeg",
     [](TViewerRunner& v) {
         const std::string jpeg = ImageBytes(200, 150, "JPEG");
         return v.MakeFile("cut.jpg", jpeg.substr(0, jpeg.size() / 2));
     },
     "truncated or corrupt"},
    {"CorruptJpegData",
     [](TViewerRunner& v) {
         std::string jpeg = ImageBytes(200, 150, "JPEG");
         for (std::size_t i = jpeg.size() / 2; i < jpeg.size() / 2 + 50; ++i) jpeg[i] = static_cast<char>(jpeg[i] ^ 0x5A);
         return v.MakeFile("scrambled.jpg", jpeg);
     },
     "truncated or corrupt"},
    // A damaged chunk that the pixels do not need is skipped by libpng with only a warning.
    {"PngResolutionChunkDamaged", [](TViewerRunner& v) { return v.MakeFile("phys.png", PngWithDamagedChunk("pHYs")); },
     "truncated or corrupt"},
    {"PngHeaderDamaged", [](TViewerRunner& v) { return v.MakeFile("ihdr.png", PngWithDamagedChunk("IHDR")); },
     "truncated or corrupt"},
    {"PngWithoutItsEnd",
     [](TViewerRunner& v) {
         const std::string png = PngBytes(200, 150);
         return v.MakeFile("endless.png", png.substr(0, png.find("IEND") - 4));
     },
     "truncated or corrupt"},
    {"TooLarge", [](TViewerRunner& v) { return v.MakeFile("huge.png", HugePng()); }, "too large (60000 x 60000 pixels)"},
    // libpng would take the 1.7 GB that the chunk claims before the image's size is known.
    {"PngChunkLongerThanTheFile",
     [](TViewerRunner& v) {
         const std::string png = PngBytes(12, 8);
         const std::size_t end = png.find("IEND") - 4;
         return v.MakeFile("claims.png", png.substr(0, end) + BigEndian(0x66000082) + "zzZz" + png.substr(end));
     },
     "a chunk of 1711276162 bytes runs past the end of the file"},
};

class ViewerBadFile : public ::testing::TestWithParam<TBadFileRow> {
protected:
    TViewerRunner viewer;
};

TEST_P(ViewerBadFile, IsRefusedAndTheViewerGoesOnWithWhatItShowed) {
    const TBadFileRow& row = GetParam();
    const std::string good = viewer.MakeImage("good.png", 120, 80, 0);
    const std::string bad = row.make(viewer);
    const TViewerRun run = viewer.Run(good, {"open " + bad, "select zoom 200 %"});

    EXPECT_EQ(run.ExitCode, 1) << "a refused file is a failure of the run";
    EXPECT_NE(run.Stderr.find(row.says), std::string::npos) << run.Stderr;
    EXPECT_NE(run.Stderr.find(std::filesystem::path(bad).filename().string()), std::string::npos) << run.Stderr;
    ASSERT_TRUE(run.State["image"].isObject()) << run.Stderr;
    EXPECT_EQ(run.State["image"].toObject()["file"].toString(), "good.png");
    EXPECT_EQ(run.State["zoom"].toDouble(), 2.0) << "the script went on after the refusal";
    EXPECT_FALSE(run.Screenshot.isNull());
}

TEST_P(ViewerBadFile, OnTheCommandLineLeavesAnEmptyViewer) {
    const TBadFileRow& row = GetParam();
    const TViewerRun run = viewer.Run(row.make(viewer), {"select unit mm"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Stderr.find(row.says), std::string::npos) << run.Stderr;
    EXPECT_TRUE(run.State["image"].isNull());
    EXPECT_EQ(run.State["unit"].toString(), "mm");
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerBadFile, ::testing::ValuesIn(kBadFileRows),
                         zelk_test::RowName{});

// Logging rules that silence the decoders' messages do not hide damage from the viewer.
TEST(ViewerDecoderRemarks, DamageIsFoundWhateverTheLoggingRules) {
    TViewerRunner viewer;
    const std::string jpeg = ImageBytes(200, 150, "JPEG");
    const std::string cut = viewer.MakeFile("cut.jpg", jpeg.substr(0, jpeg.size() / 2));
    for (const char* rules : {"*=false", "qt.gui.imageio*=false"}) {
        const TDemoRun run =
            viewer.Process().RunRaw({"--size", "200x100", "--state", viewer.PathOf("state.json"), cut},
                                    {{"QT_LOGGING_RULES", rules}});
        EXPECT_EQ(run.ExitCode, 1) << rules;
        EXPECT_NE(run.Stderr.find("truncated or corrupt"), std::string::npos) << rules << ": " << run.Stderr;
    }
}

// libpng remarks on an ICC profile it does not trust even in a file that is whole; the pixels do
// not depend on it, and the image opens.
TEST(ViewerDecoderRemarks, AProfileTheDecoderDistrustsIsNoDamage) {
    TViewerRunner viewer;
    std::string png = PngBytes(60, 40);
    std::string profile = BigEndian(300);
    for (int i = 4; i < 300; ++i) profile += static_cast<char>(i * 7);
    const std::string compressed = qCompress(QByteArray::fromStdString(profile)).mid(4).toStdString();
    // After the signature and the header chunk, where the profile belongs.
    png.insert(8 + 25, PngChunk("iCCP", std::string("ICC Profile\0\0", 13) + compressed));
    const TViewerRun run = viewer.Run(viewer.MakeFile("profiled.png", png), {});
    EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
    EXPECT_EQ(run.State["image"].toObject()["file"].toString(), "profiled.png") << run.Stderr;
}

struct TBadScriptRow {
    std::string Name;
    std::vector<std::string> lines;
    std::string says;
};

const TBadScriptRow kBadScriptRows[] = {
    {"UnknownCommand", {"# a comment", "select unit mm", "", "jump image 3 4"}, "line 4: unknown command 'jump'"},
    {"UnknownButton", {"press image thumb 1 2"}, "line 1: unknown mouse button 'thumb'"},
    {"CoordinateNotANumber", {"move image 12 3x"}, "line 1: '12 3x' are not two whole numbers"},
    {"CoordinateOutOfReach", {"move image 2000000000 1"}, "line 1: '2000000000 1' are not two whole numbers"},
    {"MissingWords", {"wheel image 120"}, "line 1: expected 'wheel NAME DX DY [ctrl|shift]'"},
    {"UnknownModifier", {"wheel image 0 120 alt"}, "line 1: unknown modifier 'alt'"},
    {"UnknownName", {"select unit mm", "move ruler 1 1"}, "line 2: unknown name 'ruler'"},
    {"UnknownItem", {"select unit furlongs"}, "line 1: 'unit' has no item 'furlongs'"},
    {"UnknownKeys", {"key image Ctrl+Nothing"}, "line 1: unknown keys 'Ctrl+Nothing'"},
    // File > Open's dialog would wait for ever on the offscreen platform.
    {"KeysThatOpenADialog", {"select unit mm", "key image Ctrl+O"}, "line 2: 'Ctrl+O' opens a dialog"},
};

class ViewerBadScript : public ::testing::TestWithParam<TBadScriptRow> {
protected:
    TViewerRunner viewer;
};

TEST_P(ViewerBadScript, StopsWithExitCode2AndTheLine) {
    const TBadScriptRow& row = GetParam();
    const TViewerRun run = viewer.Run(viewer.MakeImage("good.png", 50, 40, 0), row.lines);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Stderr.find(row.says), std::string::npos) << run.Stderr;
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerBadScript, ::testing::ValuesIn(kBadScriptRows),
                         zelk_test::RowName{});

}  // namespace
