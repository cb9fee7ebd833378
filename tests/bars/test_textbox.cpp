/*
 * Tests the single-line TextBox, its multi-line sibling TextBoxM and the FormatEntry function
 * whose fixed forms they show. An assigned text is shown raw and then formatted, and Text()
 * formats whatever stands in the box at the time of reading, so the shown text and the returned
 * one can differ until the next assignment or leave. Host events pass through a recorder or a
 * small handler local to the test. The rest covers focus, layout in twips and the stored
 * properties.
 */
#include "bars/TextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "bars/entryFormat.h"
#include "platform/Error.h"
#include "tests/bars/barTests.h"

namespace {

QLineEdit* Edit(const TextBox* box) { return box->TxtObject(); }
// The characters on display, unlike Text(), which returns them in the form of the current type and
// accuracy.
QString Raw(const TextBox* box) { return Edit(box)->text(); }

// An accuracy of -1 asks for no fixed number of decimals, and blank lets an empty entry stay empty
// instead of becoming a zero.
struct FormatCase {
  const char* text;
  int32_t varType;
  int16_t accuracy;
  bool blank;
  const char* shown;
};

class EntryFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(EntryFormat, GivesTheFixedForm) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(bars::FormatEntry(c.text, c.varType, c.accuracy, c.blank), c.shown)
      << c.text << " type " << c.varType << " accuracy " << c.accuracy;
}

// The cases set the types apart: type 3 rounds a half to the even number (2.5 to 2, 3.5 to 4),
// type 4 takes -2.5 to -3, type 5 cuts the decimals off (2.9 to 2), type 0 leaves text alone and
// type 7 gives an empty text. Numeric types read the number at the start, so "12abc" is 12 and
// "abc" counts as zero.
INSTANTIATE_TEST_SUITE_P(
    Types, EntryFormat,
    testing::Values(FormatCase{"3.14159", 1, 2, false, "3.14"}, FormatCase{"abc", 1, 2, false, "0.00"},
                    FormatCase{"2.7", 1, 0, false, "3"}, FormatCase{"2.50", 1, -1, false, "2.5"},
                    FormatCase{"3.7", 1, -2, false, "4."}, FormatCase{" -1.5e3x", 1, -1, false, "-1500"},
                    FormatCase{"0.00001", 1, -1, false, "1E-05"}, FormatCase{"", 1, 2, false, "0.00"},
                    FormatCase{"", 1, 2, true, ""}, FormatCase{"", 3, -1, true, ""},
                    FormatCase{"", 0, -1, true, ""}, FormatCase{"3.14159265358979", 2, -1, false, "3.141593"},
                    FormatCase{"16777217", 2, -1, false, "1.677722E+07"}, FormatCase{"2.675", 2, 2, false, "2.68"},
                    FormatCase{"2.5", 3, -1, false, "2"}, FormatCase{"3.5", 3, -1, false, "4"},
                    FormatCase{"12abc", 3, -1, false, "12"}, FormatCase{"-2.5", 4, -1, false, "-3"},
                    FormatCase{"-2.5", 5, -1, false, "-2"}, FormatCase{"2.9", 5, -1, false, "2"},
                    FormatCase{"12 abc", 0, 3, false, "12 abc"}, FormatCase{"5", 7, -1, false, ""},
                    // Beyond the type's range the value is held at the range's end.
                    FormatCase{"99999", 4, -1, false, "32767"}, FormatCase{"-99999", 5, -1, false, "-32768"},
                    FormatCase{"1e12", 3, -1, false, "2147483647"}, FormatCase{"1e999", 1, -1, false, "1.7976931348623157E+308"},
                    FormatCase{"-1e50", 2, -1, false, "-3.402823E+38"}));

struct Recorder : TextBoxEvents, bars::PropertyChangedListener {
  int clicks = 0, changes = 0;
  std::vector<std::string> keys;
  // Negative leaves the key as it came, 0 swallows it, and another value is the character typed in
  // its place.
  int16_t replaceWith = -1;
  void Click() override { ++clicks; }
  void Change() override { ++changes; }
  void KeyPress(int16_t& k) override {
    if (replaceWith >= 0) k = replaceWith;
  }
  void PropertyChanged(const std::string& key) override { keys.push_back(key); }
};

// A shown, active window holding the box and a second box to move the focus to.
struct Box : testing::Test {
  QWidget window;
  // The window owns the box as its parent, yet a test may delete it first: a Qt child takes itself
  // off its parent's list when destroyed.
  TextBox* box = new TextBox(&window);
  QLineEdit* other = new QLineEdit(&window);
  Recorder rec;
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(other);
    layout->addWidget(box);
    box->SetEvents(&rec);
    box->SetPropertyListener(&rec);
    bartests::ShowActive(window, 200, 80);
  }
};

TEST_F(Box, AssigningFormatsAndRaisesChangeForEachStep) {
  box->VarType(1);
  box->Accuracy(2);
  box->Text("3.14159");
  EXPECT_EQ(Raw(box), "3.14");
  EXPECT_EQ(box->Text(), "3.14");
  EXPECT_EQ(rec.changes, 2);  // the given text, then its formatted form
  // Type 7 turns any text into an empty one, on display and when read.
  box->VarType(7);
  box->Text("abc");
  EXPECT_EQ(Raw(box), "");
  EXPECT_EQ(box->Text(), "");
}

TEST_F(Box, ANewTypeShowsOnlyOnTheNextAssignmentOrLeave) {
  box->Text("2.50");
  box->VarType(1);
  box->Accuracy(0);
  // Reading already applies the new type, 2.50 without decimals giving 3, but it must not rewrite
  // what the box shows.
  EXPECT_EQ(box->Text(), "3");
  EXPECT_EQ(Raw(box), "2.50");
  box->setFocus();
  QTest::mouseClick(other, Qt::LeftButton);
  EXPECT_EQ(Raw(box), "3");
}

TEST_F(Box, TabSelectsAllAClickPlacesTheCaret) {
  box->Text("12345");
  other->setFocus();
  QTest::keyClick(other, Qt::Key_Tab);
  EXPECT_EQ(box->SelStart(), 0);
  EXPECT_EQ(box->SelLength(), 5);
  // Moves the focus away first, so that the next click enters the box by mouse; a box left focused
  // with all its text selected would not test that.
  QTest::mouseClick(other, Qt::LeftButton);
  QTest::mouseClick(Edit(box), Qt::LeftButton, {}, QPoint(3, 5));
  EXPECT_EQ(box->SelLength(), 0);
  EXPECT_EQ(rec.clicks, 1);
  box->Hilight();
  EXPECT_EQ(box->SelLength(), 5);
}

TEST_F(Box, KeyPressHandsTheCodeToTheHost) {
  box->setFocus();
  // The same handler is steered through its three answers: drop the key, replace it, leave it.
  rec.replaceWith = 0;  // swallow
  QTest::keyClicks(Edit(box), "ab");
  EXPECT_EQ(Raw(box), "");
  rec.replaceWith = 'X';
  QTest::keyClicks(Edit(box), "a");
  EXPECT_EQ(Raw(box), "X");
  rec.replaceWith = -1;
  QTest::keyClicks(Edit(box), "b");
  EXPECT_EQ(Raw(box), "Xb");
}

// The key the host leaves is typed as it is: one KeyPress per keystroke, even when the host
// would replace the replacement again.
TEST_F(Box, AReplacedKeyIsTypedWithoutAskingTheHostAgain) {
  struct Swapping : TextBoxEvents {
    std::vector<int16_t> seen;
    void KeyPress(int16_t& k) override {
      seen.push_back(k);
      k = k == 'a' ? int16_t{'b'} : (k == 'b' ? int16_t{'a'} : k);
    }
  } swapping;
  box->SetEvents(&swapping);
  box->setFocus();
  QTest::keyClicks(Edit(box), "abc");
  // Each key is swapped once: a becomes b, b becomes a, c passes. Asking again for a replacement
  // would add entries to seen.
  EXPECT_EQ(Raw(box), "bac");
  EXPECT_EQ(swapping.seen, (std::vector<int16_t>{'a', 'b', 'c'}));
}

// Delete types no character (some platforms give it the text "\x7f"): a host that lets only
// digits through must not stop it.
TEST_F(Box, DeleteIsNoKeyPress) {
  struct DigitsOnly : TextBoxEvents {
    int presses = 0;
    void KeyPress(int16_t& k) override {
      ++presses;
      // 0x7F is 127, above '9', so this host would drop Delete if it were ever asked about it.
      if (k < '0' || k > '9') k = 0;
    }
  } digits;
  box->SetEvents(&digits);
  box->Text("123");
  box->setFocus();
  // Built by hand so that the event carries the 0x7F text on every platform. The caret is at the
  // start, so Delete takes the "1".
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
  QApplication::sendEvent(Edit(box), &del);
  EXPECT_EQ(Raw(box), "23");
  EXPECT_EQ(digits.presses, 0);
}

TEST_F(Box, AHostErrorIsShownAndTheKeyStillTyped) {
  struct Throwing : TextBoxEvents {
    void KeyPress(int16_t&) override { platform::Raise(platform::ErrNo::Overflow); }
  } throwing;
  box->SetEvents(&throwing);
  box->setFocus();
  // The handler throws before it changes the code, so the key typed is the user's own.
  QTest::keyClicks(Edit(box), "7");
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt.rfind("TextBox:txtBox_KeyPress: ", 0), 0u);
  EXPECT_EQ(Raw(box), "7");
}

TEST_F(Box, LayoutKeepsTheInnerBoxAndCutsWidthsBack) {
  // Qt hides a widget when its parent changes, hence the show() below. No parent owns the box from
  // here on, so the test deletes it at the end.
  box->setParent(nullptr);  // out of the layout, sized by hand
  box->show();
  box->resize(forms::TwipsToPixels(975), forms::TwipsToPixels(200));
  // The height asked for was 200; the control holds itself at 285.
  EXPECT_EQ(bars::HeightTwips(box), 285);
  box->PrefixWidth(2000);
  // The prefix may take the width less 150 for the inner box: 975 - 150 = 825.
  EXPECT_EQ(box->PrefixWidth(), 825);
  EXPECT_EQ(box->TxtObject()->x(), forms::TwipsToPixels(825));
  EXPECT_EQ(bars::WidthTwips(box->TxtObject()), 150);
  box->PrefixWidth(-300);
  EXPECT_EQ(box->PrefixWidth(), 0);
  box->PrefixWidth(300);
  box->SuffixWidth(300);
  box->Suffix("mm");
  // The suffix starts 105 past the beginning of its 300 wide strip: 975 - 300 + 105 = 780.
  EXPECT_EQ(box->SuffixObject()->x(), forms::TwipsToPixels(975 - 300 + 105));
  box->PrefixTxtJust(0);
  EXPECT_EQ(box->PrefixObject()->y(), forms::TwipsToPixels(30));
  EXPECT_EQ(rec.keys.back(), "PrefixTxtJust");
  delete box;
}

// A dialog closed with the focus in a box destroys it while it holds the focus: losing the
// focus then must not reach back into the half-destroyed control.
TEST_F(Box, DestroyedWhileItHasTheFocus) {
  box->Text("12");
  box->setFocus();
  ASSERT_TRUE(Edit(box)->hasFocus());
  delete box;
  // An error raised during the destruction would have shown up as a message.
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST(TextBoxM, HoldsLinesKeepsItsLimitAndHasNoKeyPress) {
  QWidget window;
  auto* other = new QLineEdit(&window);
  auto* box = new TextBoxM(&window);
  // There is no layout in this window, so the box is moved down to keep it from covering the other
  // one.
  box->move(0, 30);
  Recorder rec;
  box->SetEvents(&rec);
  bartests::ShowActive(window, 200, 120);
  QPlainTextEdit* edit = box->TxtObject();
  box->VarType(1);
  box->Accuracy(1);
  box->Text("2.25\nx");
  // Formatting as a number keeps the leading 2.25, rounded to one decimal, and drops the second
  // line.
  EXPECT_EQ(edit->toPlainText(), "2.3");
  box->VarType(0);
  box->Text("one\ntwo");
  EXPECT_EQ(edit->toPlainText(), "one\ntwo");
  rec.replaceWith = 0;  // would swallow every key in a TextBox
  box->setFocus();
  edit->moveCursor(QTextCursor::End);
  QTest::keyClicks(edit, "3");
  // The 3 arrives although the recorder would swallow it, so this box asks the host about no key.
  EXPECT_EQ(box->Text(), "one\ntwo3");
  box->MaxLength(5);
  QTest::keyClicks(edit, "4");
  // The line break counts as a character: "one", the break and "t" make five.
  EXPECT_EQ(box->Text(), "one\nt");
  other->setFocus();
  QTest::keyClick(other, Qt::Key_Tab);
  EXPECT_EQ(box->SelLength(), 5);
  // A QPlainTextEdit receives its mouse events on the viewport, so the click has to go there.
  QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(rec.clicks, 1);
  EXPECT_EQ(box->SelLength(), 0);
}

TEST(TextBoxBag, RoundTripsOnlyWhatDiffersFromTheDefaults) {
  TextBox box;
  forms::PropertyBag bag;
  box.WriteProperties(bag);
  EXPECT_EQ(bag.Count(), 0u);
  box.VarType(3);
  box.Prefix("for Handle Display :");
  box.PrefixAlign(0);
  // The width comes first because a prefix width is cut back to fit the control.
  box.resize(forms::TwipsToPixels(3000), forms::TwipsToPixels(285));
  box.PrefixWidth(1680);
  box.Text("12.5");
  box.WriteProperties(bag);
  EXPECT_EQ(bag.ReadLong("VarType", 0), 3);
  // Stored in its formatted form: type 3 rounds 12.5 to the even 12.
  EXPECT_EQ(bag.ReadString("Text", ""), "12");
  // The type, the prefix, its alignment, its width and the text. The control's size is not among
  // them, so the copy is resized before it reads.
  EXPECT_EQ(bag.Count(), 5u);

  TextBox copy;
  copy.resize(forms::TwipsToPixels(3000), forms::TwipsToPixels(285));
  // Puts an unformatted text in the bag, which the box itself would not have written for this
  // type.
  bag.WriteProperty("Text", std::string("7.6"), std::string());
  copy.ReadProperties(bag);
  EXPECT_EQ(Raw(&copy), "7.6");  // raw, not formatted on reading
  EXPECT_EQ(copy.Text(), "8");
  EXPECT_EQ(copy.Prefix(), "for Handle Display :");
  EXPECT_EQ(copy.PrefixAlign(), 0);
  EXPECT_EQ(copy.PrefixWidth(), 1680);
}

}  // namespace
