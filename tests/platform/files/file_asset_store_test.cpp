/*
 * Writes small files into a temporary folder and checks what FileAssetStore makes of them. JSON
 * and pictures are loaded by a path without extension, and failures arrive as AssetError, whose
 * text ErrorOf hands to the matchers. The fixture roots the store at an assets subfolder, so a
 * test can also place a file just outside the root. The picture test makes its input with WritePng
 * and reads it back through LoadImage, so writer and reader must agree. The last test turns to
 * WritePng itself and how it treats an earlier file at the same path.
 */
#include "platform/files/file_asset_store.h"

#include "platform/files/png_writer.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using platform_test::TempDir;
using testing::HasSubstr;

class FileAssetStoreTest : public testing::Test {
 protected:
  // The order of these three members matters: root_ is made from dir_ and store_ from root_, and
  // members are initialized in the order they are declared.
  TempDir dir_;
  std::string root_ = dir_.File("assets");
  FileAssetStore store_{root_};

  // The AssetError text of `load`, or a note that nothing was thrown.
  template <typename Load>
  static std::string ErrorOf(Load load) {
    // Only AssetError is turned into text. An exception of another type passes through and fails
    // the test.
    try {
      load();
    } catch (const AssetError& e) {
      return e.what();
    }
    // This text matches nothing the tests look for, so a load that wrongly succeeds fails its
    // comparison too.
    return "(no AssetError)";
  }
};

TEST_F(FileAssetStoreTest, LoadsJsonByPathWithoutExtension) {
  // Write takes a path relative to the temporary folder, so the assets/ prefix lands inside root_.
  dir_.Write("assets/Letter_Configs/A.json",
             R"({"damageAmount": 12, "bulletMovementSpeed": 40.5, "name": "A", "list": [1, 2]})");
  const nlohmann::json json = store_.LoadJson("Letter_Configs/A");
  EXPECT_EQ(json["damageAmount"], 12);
  EXPECT_DOUBLE_EQ(json["bulletMovementSpeed"].get<double>(), 40.5);
  EXPECT_EQ(json["name"], "A");
  EXPECT_EQ(json["list"].size(), 2u);
  EXPECT_EQ(store_.Root(), root_);
}

TEST_F(FileAssetStoreTest, AMissingFileErrorNamesTheAssetAndTheFile) {
  const std::string error = ErrorOf([&] { store_.LoadJson("Letter_Configs/A"); });
  // The whole message is compared, so a change of wording breaks this test. The asset is named as
  // the caller wrote it, the file with root and extension added.
  EXPECT_EQ(error, "asset 'Letter_Configs/A': cannot open " + root_ + "/Letter_Configs/A.json");
  EXPECT_THAT(ErrorOf([&] { store_.LoadImage("Canon_Icons/CANON_0"); }),
              HasSubstr(root_ + "/Canon_Icons/CANON_0.png"));
}

TEST_F(FileAssetStoreTest, MalformedJsonErrorNamesTheFileAndThePosition) {
  const std::string file =
      dir_.Write("assets/Levels.json", "{\n  \"minLevel\": 1,\n  \"maxLevel\": tru\n}\n");
  const std::string error = ErrorOf([&] { store_.LoadJson("Levels"); });
  EXPECT_THAT(error, HasSubstr("asset 'Levels'"));
  EXPECT_THAT(error, HasSubstr(file));
  // The parser stops after the bad literal "tru", on line 3.
  EXPECT_THAT(error, HasSubstr("at line 3, column "));
  // Only the line number is pinned; the column and byte values are left open.
  EXPECT_THAT(error, HasSubstr("(byte "));
  EXPECT_THAT(error, HasSubstr("invalid literal"));
}

TEST_F(FileAssetStoreTest, TruncatedJsonIsAnErrorToo) {
  dir_.Write("assets/Cut.json", "[1, 2,");
  EXPECT_THAT(ErrorOf([&] { store_.LoadJson("Cut"); }), HasSubstr("malformed JSON"));
  // An empty file counts as malformed and does not load as an empty document.
  dir_.Write("assets/Empty.json", "");
  EXPECT_THAT(ErrorOf([&] { store_.LoadJson("Empty"); }), HasSubstr("malformed JSON"));
}

TEST_F(FileAssetStoreTest, PathsThatLeaveTheRootAreRejected) {
  // The file exists, just outside the root: it must not be read.
  dir_.Write("secret.json", "{}");
  // Creates the Letter_Configs folder, so that "Letter_Configs/../../secret" really leads to
  // secret.json on disk and cannot fail merely because a folder is absent.
  dir_.Write("assets/Letter_Configs/A.json", "{}");
  // In turn: straight up, up through a real folder, an absolute path, an empty path, and
  // backslashes as separators.
  for (const std::string path :
       {"../secret", "Letter_Configs/../../secret", "/etc/hostname", "", "a\\..\\b"}) {
    EXPECT_THAT(ErrorOf([&] { store_.LoadJson(path); }),
                HasSubstr("not a path inside the asset folder"))
        << path;
    EXPECT_THAT(ErrorOf([&] { store_.LoadImage(path); }),
                HasSubstr("not a path inside the asset folder"))
        << path;
  }
  // Exists takes the same refused paths but answers false where the loaders throw.
  EXPECT_FALSE(store_.Exists("../secret.json"));
  // A ".." that stays inside is still refused: paths are plain names.
  EXPECT_FALSE(store_.Exists("Letter_Configs/../Letter_Configs/A.json"));
}

TEST_F(FileAssetStoreTest, ExistsTakesTheExtension) {
  // The content is no picture, which shows that Exists does not decode what it finds.
  dir_.Write("assets/Canon_Icons/CANON_0.png", "x");
  EXPECT_TRUE(store_.Exists("Canon_Icons/CANON_0.png"));
  EXPECT_FALSE(store_.Exists("Canon_Icons/CANON_0"));
  EXPECT_FALSE(store_.Exists("Canon_Icons"));  // a folder is not an asset
}

TEST_F(FileAssetStoreTest, LoadsAPictureAsRgba) {
  // 3 x 2 RGB, top row first: red, green, blue / white, black, grey.
  const std::vector<unsigned char> rgb = {255, 0,   0,   0, 255, 0, 0,   0,   255,
                                          255, 255, 255, 0, 0,   0, 128, 128, 128};
  // WritePng does not create folders, as the last test shows, so the folder has to exist first.
  std::filesystem::create_directories(dir_.path() / "assets/Canon_Icons");
  std::string error;
  ASSERT_TRUE(WritePng(dir_.File("assets/Canon_Icons/CANON_1.png"), 3, 2, 3, rgb.data(), &error))
      << error;

  const Image image = store_.LoadImage("Canon_Icons/CANON_1");
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  // 3 x 2 pixels at 4 bytes each make 24 bytes.
  ASSERT_EQ(image.rgba.size(), 24u);
  for (std::size_t i = 0; i < 6; ++i) {
    // Pixel i starts at byte i * 3 in the source and i * 4 in the result. The black pixel, i = 4,
    // is bytes 12 to 14 in rgb and 16 to 18 in rgba. Equal pixel numbers also prove that the top
    // row stays first.
    EXPECT_EQ(image.rgba[i * 4 + 0], rgb[i * 3 + 0]) << i;
    EXPECT_EQ(image.rgba[i * 4 + 1], rgb[i * 3 + 1]) << i;
    EXPECT_EQ(image.rgba[i * 4 + 2], rgb[i * 3 + 2]) << i;
    // The source has no alpha channel, so every pixel must come out opaque.
    EXPECT_EQ(image.rgba[i * 4 + 3], 255) << i;
  }
}

TEST_F(FileAssetStoreTest, APictureThatIsNotAPngIsAnError) {
  // Begins like a PNG signature but does not go on as one, so the file opens and the failure comes
  // from decoding.
  dir_.Write("assets/Broken.png", "\x89PNG but not really");
  const std::string error = ErrorOf([&] { store_.LoadImage("Broken"); });
  EXPECT_THAT(error, HasSubstr("cannot decode"));
  EXPECT_THAT(error, HasSubstr(root_ + "/Broken.png"));
}

TEST(PngWriterTest, ReplacesAnEarlierFileAndRefusesBadInput) {
  TempDir dir;
  const std::string file = dir.File("Screenshot.png");
  // The two pictures differ in size and channels (48 and 64 bytes), so the width and height read
  // back tell which one is on disk.
  const std::vector<unsigned char> one(4 * 4 * 3, 10);
  const std::vector<unsigned char> two(8 * 2 * 4, 200);
  ASSERT_TRUE(WritePng(file, 4, 4, 3, one.data()));
  ASSERT_TRUE(WritePng(file, 8, 2, 4, two.data()));
  const Image image = FileAssetStore(dir.path().string()).LoadImage("Screenshot");
  EXPECT_EQ(image.width, 8);
  EXPECT_EQ(image.height, 2);
  // A finished write leaves no file with the .part suffix beside the result.
  EXPECT_FALSE(std::filesystem::exists(file + ".part"));

  std::string error;
  // A width of zero is refused. The call names the existing file, so the final check also shows
  // that a refusal leaves that file alone.
  EXPECT_FALSE(WritePng(file, 0, 4, 3, one.data(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(WritePng(dir.File("no/such/folder/x.png"), 4, 4, 3, one.data(), &error));
  EXPECT_THAT(error, HasSubstr("cannot write"));
  EXPECT_EQ(FileAssetStore(dir.path().string()).LoadImage("Screenshot").width, 8)
      << "the old file is intact";
}

}  // namespace
}  // namespace platform
