/*
 * Checks the splash window, the about box and the link control through their public widgets:
 * texts, layout, fonts, clicks and keys. The form tests take a fixed application name and version
 * from the fixture and build their forms in the test body, after SetUp has set them. Opened
 * addresses and shown messages are read back from the test support's records, Urls() and
 * Messages(), in the order they came. The version text and the link control are tested without
 * that fixture.
 */
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/LinkJump.h"
#include "app/appInfo.h"
#include "dialogs/formLook.h"
#include "app/frmAbout.h"
#include "app/frmSplash.h"
#include "platform/Error.h"
#include "platform/ui/dialogs.h"
#include "tests/support/messages.h"

namespace {

// Sets the application's name and version for one test and puts them back after.
class AppIdentity : public testing::Test {
 protected:
  void SetUp() override {
    // The old values are read before they are overwritten, since they belong to the whole
    // application and other tests share them.
    oldName_ = QCoreApplication::applicationName();
    oldVersion_ = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationName(QStringLiteral("Kelvaro"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.15"));
  }
  void TearDown() override {
    QCoreApplication::setApplicationName(oldName_);
    QCoreApplication::setApplicationVersion(oldVersion_);
  }

 private:
  QString oldName_, oldVersion_;
};

using SplashAndAbout = AppIdentity;

// Each row bends the input one way. Leading zeros are dropped, missing parts count as 0 and a
// fourth part is ignored. In "x.7b." the first part has no digits and gives 0, while the second is
// read up to the letter and gives 7. 99999999999 is beyond a 32-bit integer and gives 0, without
// spoiling the parts after it.
TEST(VersionText, ReadsMajorMinorRevisionAsDecimalNumbers) {
  struct Case {
    const char* version;
    const char* text;
  };
  const Case cases[] = {
      {"2.0.15", "Version 2.0.15"},   {"02.00.015", "Version 2.0.15"}, {"3", "Version 3.0.0"},
      {"1.2.3.4", "Version 1.2.3"},   {"", "Version 0.0.0"},           {"x.7b.", "Version 0.7.0"},
      {"99999999999.1.1", "Version 0.1.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(appinfo::VersionText(c.version), c.text) << c.version;
}

TEST_F(SplashAndAbout, BothShowTheApplicationsVersionAndTheAboutBoxItsTitle) {
  frmSplash splash;
  frmAbout about;
  EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Version 2.0.15"));
  EXPECT_EQ(about.lblVersion->text(), QStringLiteral("Version 2.0.15"));
  EXPECT_EQ(about.windowTitle(), QStringLiteral("About Kelvaro"));
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST_F(SplashAndAbout, WindowsHaveTheirSizesPlacesAndBorders) {
  frmSplash splash;
  frmAbout about;
  // Sizes are converted at 15 twips to the pixel, which is 96 pixels to the inch: 8550 / 15 = 570
  // and 5235 / 15 = 349.
  EXPECT_EQ(splash.size(), QSize(570, 349));  // 8550 x 5235 twips
  EXPECT_EQ(about.size(), QSize(313, 280));   // 4695 x 4200 twips
  EXPECT_EQ(splash.lblVersion->pos(), QPoint(8, 8));
  EXPECT_EQ(about.Picture1->size(), QSize(286, 53));  // 4290 x 795 twips
  EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(192, 192, 192));
  EXPECT_EQ(about.palette().color(QPalette::Window), QColor(Qt::white));
  // The mask holds both flags, so the test fails if either button is offered.
  EXPECT_FALSE(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  // Every caption fits inside its window, in whatever face fontconfig chose.
  for (QWidget* window : {static_cast<QWidget*>(&splash), static_cast<QWidget*>(&about)})
    for (QLabel* label : window->findChildren<QLabel*>()) {
      EXPECT_TRUE(window->rect().contains(label->geometry())) << label->text().toStdString();
      // A label can lie inside the window and still cut its text, so its width is also compared
      // with what the text needs in the font in use.
      EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
}

// Blue and the pointing hand go together in the table: they mark the four labels that act as
// links. Underlining does not, as the splash window's large web address is blue but not
// underlined.
TEST_F(SplashAndAbout, CaptionsHaveTheirFontsAndColours) {
  frmSplash splash;
  frmAbout about;
  struct Case {
    QLabel* label;
    const char* face;
    double points;
    bool bold, italic, underline;
    QColor colour;
    bool hand;
  };
  const QColor blue(0, 0, 255);
  const Case cases[] = {
      {splash.lblVersion, "Tahoma", 8.25, true, false, false, Qt::white, false},
      {splash.lblWebSite, "Arial", 36, true, true, false, blue, true},
      {splash.lblCustomIntro, "MS Sans Serif", 9.75, true, false, false, Qt::white, false},
      {splash.lblCustom, "MS Sans Serif", 9.75, true, false, true, blue, true},
      {about.lblVersion, "MS Sans Serif", 9.75, true, false, false, Qt::black, false},
      {about.lblCustomIntro, "MS Sans Serif", 9.75, true, false, false, Qt::black, false},
      {about.lblCustom, "MS Sans Serif", 9.75, true, false, true, blue, true},
      {about.lblContactWebsite, "MS Sans Serif", 9.75, true, false, true, blue, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label->text().toStdString());
    QFont f = c.label->font();
    // family() gives the name that was asked for, not the face the system put in its place, so
    // this holds on a machine without these fonts.
    EXPECT_EQ(f.family(), QString::fromLatin1(c.face));
    EXPECT_DOUBLE_EQ(f.pointSizeF(), c.points);
    EXPECT_EQ(f.bold(), c.bold);
    EXPECT_EQ(f.italic(), c.italic);
    EXPECT_EQ(f.underline(), c.underline);
    EXPECT_EQ(c.label->palette().color(QPalette::WindowText), c.colour);
    EXPECT_EQ(c.label->cursor().shape(), c.hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  EXPECT_EQ(splash.lblWebSite->text(), QString::fromLatin1(appinfo::MakerWebAddress));
  EXPECT_EQ(about.Label3->text(), QStringLiteral("Visit our Website"));
  EXPECT_TRUE(about.Label3->font().bold());
}

// Five clicks must give four addresses, in click order, because the right click opens nothing. The
// splash window's large label shows MakerWebAddress but opens MakerWebPage, whereas the about
// box's website label opens MakerWebAddress.
TEST_F(SplashAndAbout, LinkLabelsOpenTheirPages) {
  frmSplash splash;
  frmAbout about;
  QTest::mouseClick(splash.lblWebSite, Qt::LeftButton);
  QTest::mouseClick(splash.lblCustom, Qt::LeftButton);
  QTest::mouseClick(about.lblCustom, Qt::LeftButton);
  QTest::mouseClick(about.lblContactWebsite, Qt::LeftButton);
  QTest::mouseClick(about.lblContactWebsite, Qt::RightButton);  // not a click
  EXPECT_EQ(testsupport::Urls(), (std::vector<std::string>{appinfo::MakerWebPage, appinfo::ProductPage,
                                                           appinfo::ProductPage, appinfo::MakerWebAddress}));
}

TEST_F(SplashAndAbout, AFailedOpeningIsShownWithTheHandlersName) {
  frmSplash splash;
  frmAbout about;
  // The hook stands in for the browser and raises an error, which the click handlers must turn
  // into a message of the form "form:handler: description".
  dialogs::UrlHook old = dialogs::SetUrlHook([](const std::string&) { platform::Raise(5, "No browser"); });
  QTest::mouseClick(about.lblContactWebsite, Qt::LeftButton);
  QTest::mouseClick(splash.lblWebSite, Qt::LeftButton);
  // The old hook goes back before the checks, because a failed ASSERT leaves the test at once and
  // would leave the raising hook in place for later tests.
  dialogs::SetUrlHook(old);
  const auto& shown = testsupport::Messages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].prompt, "frmAbout:lblContactWebsite_Click: No browser");
  EXPECT_EQ(shown[0].style, dialogs::OkOnly);
  EXPECT_EQ(shown[1].prompt, "frmSplash:lblWebSite_Click: No browser");
}

// Each way of closing gets a box of its own, since the one before is already closed. The keys are
// sent to the box itself and not to its button, so Enter has to arrive by way of the default
// button.
TEST_F(SplashAndAbout, AboutBoxEndsOnOkEnterAndEsc) {
  struct Case {
    const char* how;
    void (*press)(frmAbout&);
  };
  const Case cases[] = {
      {"OK", [](frmAbout& a) { QTest::mouseClick(a.cmdOK, Qt::LeftButton); }},
      {"Enter", [](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Return); }},
      {"Esc", [](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Escape); }},
  };
  for (const Case& c : cases) {
    frmAbout about;
    about.show();
    // The box must be on screen before the press; otherwise the check that it is no longer visible
    // could pass without anything having closed it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    c.press(about);
    EXPECT_FALSE(about.isVisible()) << c.how;
  }
  frmAbout about;
  EXPECT_TRUE(about.cmdOK->isDefault());
  EXPECT_EQ(about.cmdOK->text(), QStringLiteral("OK"));
}

TEST(LinkJump, KeepsItsSizeWhateverItIsGiven) {
  LinkJump link;
  EXPECT_EQ(link.size(), QSize(33, 33));  // 495 twips
  link.resize(100, 12);
  EXPECT_EQ(link.size(), QSize(33, 33));
  // The position is taken and the size refused: the link moves to (5, 6) and stays 33 by 33.
  link.setGeometry(5, 6, 200, 300);
  EXPECT_EQ(link.geometry(), QRect(5, 6, 33, 33));
}

// Unlike the forms' click handlers, JumpToLink shows no message for a failure: the platform::Error
// reaches the caller, who has to deal with it.
TEST(LinkJump, JumpToLinkPassesTheAddressAndLetsErrorsThrough) {
  LinkJump link;
  link.JumpToLink("https://www.tarvellon.example/x");
  EXPECT_EQ(testsupport::Urls(), std::vector<std::string>{"https://www.tarvellon.example/x"});
  EXPECT_THROW(link.JumpToLink(""), platform::Error);
  EXPECT_TRUE(testsupport::Messages().empty());
}

}  // namespace
