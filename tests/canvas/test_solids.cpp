// Solids and pictures painted into the back buffer under the lists: layers, ShowSolids,
// pen colours, aspect from the picture, and picture files that are missing, not regular
// files, too large or not pictures.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "canvas/displayBudget.h"
#include "canvas/pictureFile.h"
#include "platform/AvailableMemory.h"
#include "tests/canvas/canvasTesting.h"

using namespace canvastest;

namespace {

class CanvasSolids : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    canvas->ZoomWindow(0, 0, 400, 300);
    canvas->ShowSolids(true);
    canvas->CreateLayerTable(std::int16_t(1), std::vector<std::int32_t>{1});  // layer 0 shown
    ASSERT_TRUE(dir.isValid());
  }
  std::vector<clsSolid>& Solids() { return Access::Target(*canvas).colSolids; }
  std::vector<clsImage>& Images() { return Access::Target(*canvas).colImages; }
  std::string Picture(const char* name, int w, int h, QColor colour, const char* format) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(img.save(path, format));
    return path.toStdString();
  }
  QTemporaryDir dir;
};

}  // namespace

TEST_F(CanvasSolids, SolidsPaintInTheirPenColourUnderTheLayerMap) {
  canvas->DrawSolid(1, 1, 0, {100, 100, 200, 100, 200, 200, 100, 200});  // a square, pen 1 (red)
  canvas->DrawSolid(2, 3, 5, {250, 100, 350, 100, 300, 200});             // a triangle, pen 3, layer 5
  EXPECT_EQ(PixelAt(150, 150), kWhite);  // nothing until the next paint
  canvas->Repaint();
  EXPECT_EQ(PixelAt(150, 150), qRgb(255, 0, 0));
  EXPECT_EQ(PixelAt(300, 150), qRgb(0, 255, 0));
  EXPECT_EQ(PixelAt(260, 190), kWhite);  // outside the triangle

  // Layer 5 within the layer count and switched off: not painted; layer 0 still is.
  canvas->CreateLayerTable(std::int16_t(6), std::vector<std::int32_t>{1, 1, 1, 1, 1, 0});
  EXPECT_EQ(PixelAt(300, 150), kWhite);
  EXPECT_EQ(PixelAt(150, 150), qRgb(255, 0, 0));
  // A layer above the count is always painted.
  canvas->CreateLayerTable(std::int16_t(4), std::vector<std::int32_t>{1, 1, 1, 1, 1, 0});
  EXPECT_EQ(PixelAt(300, 150), qRgb(0, 255, 0));

  canvas->ShowSolids(false);
  EXPECT_EQ(PixelAt(150, 150), kWhite);
  // Solids never widen the drawing extents.
  EXPECT_EQ(view().dblExtentMaxX, 0);
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasSolids, BadPenOrArrayShowsThePainterMessageAndPaintsNothing) {
  canvas->DrawSolid(1, 20, 0, {100, 100, 200, 100, 200, 200});
  canvas->DrawSolid(2, 1, 0, {100, 100, 200, 100, 200, 200, 150});  // 7 values: 4 corners read
  canvas->DrawSolid(3, 1, -1, {100, 100, 200, 100, 200, 200});
  canvas->Repaint();
  EXPECT_EQ(messages(), (std::vector<std::string>{"ctlDrawing:DrawSolidArea: Subscript out of range",
                                                  "ctlDrawing:DrawSolidArea: Subscript out of range",
                                                  "ctlDrawing:DrawSolidArea: Subscript out of range"}));
  EXPECT_EQ(PixelAt(180, 110), kWhite);
  EXPECT_EQ(gdi::GetROP2(canvas->Drawing()->hDC()), gdi::R2_COPYPEN);
}

TEST_F(CanvasSolids, PicturesPaintStretchedIntoTheirBoxWhateverShowSolids) {
  const std::string bmp = Picture("a.bmp", 20, 10, Qt::blue, "BMP");
  const std::string jpg = Picture("b.jpg", 16, 16, Qt::green, "JPEG");
  canvas->DrawImage(5, 0, 50, 50, 100, -1, bmp);  // 2:1, height from the picture
  canvas->DrawImage(6, 0, 250, 50, -1, 80, jpg);
  ASSERT_EQ(Images().size(), 2u);
  EXPECT_EQ(Images()[0].dblHeight, 50);
  EXPECT_EQ(Images()[1].dblWidth, 80);
  canvas->ShowSolids(false);
  canvas->Repaint();
  EXPECT_EQ(PixelAt(100, 75), qRgb(0, 0, 255));
  EXPECT_EQ(PixelAt(100, 120), kWhite);
  const QRgb g = PixelAt(290, 90);
  EXPECT_LT(qRed(g), 30);
  EXPECT_GT(qGreen(g), 200);
  // Zoomed far into a picture, and out beyond it: painted without trouble.
  canvas->ZoomWindow(99, 74, 101, 76);
  EXPECT_EQ(buffer().pixel(400, 300), qRgb(0, 0, 255));
  canvas->ZoomWindow(-100000, -100000, 100000, 100000);
  // Pictures do not widen the extents and go with InitialiseDisplay.
  EXPECT_EQ(view().dblExtentMaxX, 0);
  canvas->InitialiseDisplay();
  EXPECT_TRUE(Images().empty());
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasSolids, PictureFilesThatCannotBeLoaded) {
  // Missing: skipped without a word.
  canvas->DrawImage(1, 0, 0, 0, 10, 10, dir.filePath("none.bmp").toStdString());
  canvas->DrawImage(1, 0, 0, 0, 10, 10, "");
  EXPECT_TRUE(messages().empty());

  const std::string fifo = dir.filePath("pipe").toStdString();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string text = dir.filePath("text.bmp").toStdString();
  std::ofstream(text) << "not a picture";
  const std::string big = dir.filePath("big.bmp").toStdString();
  { std::ofstream(big) << "x"; }
  std::filesystem::resize_file(big, canvas::kMaxPictureFileBytes + 1);

  for (const std::string& path : {fifo, dir.path().toStdString(), std::string("/dev/zero"), text, big}) {
    testsupport::ClearMessages();
    canvas->DrawImage(1, 0, 0, 0, 10, 10, path);
    ASSERT_EQ(messages().size(), 1u) << path;
    EXPECT_EQ(messages()[0].rfind("ctlDrawing:DrawImage: Invalid picture (", 0), 0u) << messages()[0];
  }
  EXPECT_TRUE(Images().empty());
}

TEST_F(CanvasSolids, EntityRemovalAndRepaintOfOneEntity) {
  canvas->DrawSolid(7, 1, 0, {100, 100, 200, 100, 200, 200});
  canvas->DrawSolid(8, 2, 0, {100, 100, 200, 100, 200, 200});
  EXPECT_TRUE(Access::RemoveSolidsAndImagesOf(*canvas, 8));
  EXPECT_FALSE(Access::RemoveSolidsAndImagesOf(*canvas, 8));
  ASSERT_EQ(Solids().size(), 1u);
  Access::PaintSolidsAndImagesOf(*canvas, 7);
  EXPECT_EQ(PixelAt(180, 110), qRgb(255, 0, 0));
}

// Entities naming the same unchanged file share one decoded picture; a changed file is
// decoded again.
TEST_F(CanvasSolids, EntitiesNamingOneFileShareOneDecodedPicture) {
  const std::string png = Picture("p.png", 400, 300, Qt::blue, "PNG");
  for (std::int32_t id = 1; id <= 20; ++id) canvas->DrawImage(id, 0, id * 10.0, 0, 10, -1, png);
  ASSERT_EQ(Images().size(), 20u);
  EXPECT_EQ(Access::Target(*canvas).pictures.Count(), 1u);
  for (const clsImage& image : Images()) EXPECT_EQ(image.objPicture.constBits(), Images()[0].objPicture.constBits());
  EXPECT_EQ(Access::Target(*canvas).budget.PictureBytes(), 400u * 300u * 4u);

  Picture("p.png", 200, 100, Qt::red, "PNG");
  canvas->DrawImage(21, 0, 0, 0, 10, -1, png);
  EXPECT_EQ(Images().back().objPicture.width(), 200);
  EXPECT_EQ(Images().front().objPicture.width(), 400);
  EXPECT_TRUE(messages().empty());
}

// The pictures of one display are bound in total by its memory budget: a picture that
// would pass it is not decoded, and the message names the limit.
TEST_F(CanvasSolids, PicturesOfOneDisplayAreBoundInTotal) {
  platform::SetAvailableMemoryForTests(std::uint64_t(6) << 20);  // a budget of 3 MB
  canvas->InitialiseDisplay();
  platform::SetAvailableMemoryForTests(0);
  canvas->CreateLayerTable(std::int16_t(1), std::vector<std::int32_t>{1});
  const std::string a = Picture("a.png", 600, 600, Qt::blue, "PNG");  // 1.4 MB decoded
  const std::string b = Picture("b.png", 600, 600, Qt::red, "PNG");
  const std::string c = Picture("c.png", 600, 600, Qt::green, "PNG");
  for (const std::string& path : {a, a, b, a, c, b}) canvas->DrawImage(1, 0, 0, 0, 10, 10, path);
  EXPECT_EQ(Images().size(), 4u);  // a, a, b, a; then the budget is reached
  EXPECT_EQ(messages(), (std::vector<std::string>{"ctlDrawing:DrawImage: " + canvas::DisplayLimitText(3u << 20),
                                                  "ctlDrawing:DrawImage: " + canvas::DisplayLimitText(3u << 20)}));
  EXPECT_TRUE(canvas->DisplayMemory().Reached());
  // A new display starts a new budget.
  canvas->InitialiseDisplay();
  canvas->DrawImage(1, 0, 0, 0, 10, 10, c);
  EXPECT_EQ(Images().size(), 1u);
  EXPECT_FALSE(canvas->DisplayMemory().Reached());
}


TEST(DisplayBudget, HalfOfWhatIsAvailableWithinAQuarterOfTheMachineAndStaysReached) {
  constexpr std::uint64_t MB = std::uint64_t(1) << 20, GB = std::uint64_t(1) << 30;
  struct Case {
    std::uint64_t available, physical, limit;
  };
  const Case cases[] = {
      {100 * MB, 0, 50 * MB},           // little available: half of it
      {64 * GB, 0, 1536 * MB},          // the machine unknown: the floor
      {20 * GB, 4 * GB, 1536 * MB},     // a small machine: the floor, half available
      {2 * GB, 4 * GB, 1 * GB},         // ... never more than half available
      {20 * GB, 24 * GB, 6 * GB},       // a quarter of the machine
      {8 * GB, 24 * GB, 4 * GB},        // ... never more than half available
      {200 * GB, 256 * GB, 64 * GB},
  };
  canvas::DisplayBudget budget;
  for (const Case& c : cases) {
    budget.Start(c.available, c.physical);
    EXPECT_EQ(budget.Limit(), c.limit) << c.available << " available of " << c.physical;
  }
  budget.Start(2000, 0);
  budget.Reserve(400, 100);
  budget.AddPicture(200);
  budget.Reserve(400, 400);  // exactly the limit of 1000
  EXPECT_FALSE(budget.Reached());
  EXPECT_THROW(budget.Reserve(400, 401), platform::Error);
  EXPECT_TRUE(budget.Reached());
  EXPECT_THROW(budget.Reserve(0, 0), platform::Error);  // stays reached
  budget.Start(2000, 0);
  EXPECT_FALSE(budget.Reached());
  EXPECT_EQ(budget.PictureBytes(), 0u);
  EXPECT_THROW(budget.Reserve(std::uint64_t(-1), 0), platform::Error);
}

// A preview's list is held to the limit by itself: what the drawing took, and its limit
// reached, do not stop it; one that would pass the limit is refused, told once a display.
TEST(DisplayBudget, APreviewIsHeldToTheLimitByItself) {
  canvas::DisplayBudget budget;
  budget.Start(2000, 0);
  budget.AddPicture(600);
  EXPECT_THROW(budget.Reserve(400, 1), platform::Error);
  ASSERT_TRUE(budget.Reached());
  EXPECT_TRUE(budget.ReservePreview(0, 1000));
  EXPECT_TRUE(budget.ReservePreview(600, 400));
  EXPECT_FALSE(budget.ReservePreview(600, 401));
  EXPECT_FALSE(budget.ReservePreview(1001, 0));
  EXPECT_FALSE(budget.ReservePreview(std::uint64_t(-1), 0));
  EXPECT_FALSE(budget.ReservePreview(0, std::uint64_t(-1)));
  EXPECT_TRUE(budget.TellPreviewStopped());
  EXPECT_FALSE(budget.TellPreviewStopped());
  budget.Start(2000, 0);
  EXPECT_TRUE(budget.TellPreviewStopped());
}
