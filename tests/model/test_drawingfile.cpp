// The drawing file: what is written, what reads back, and what is refused.
#include <gtest/gtest.h>

#include <limits>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "documentFixture.h"
#include "kernel/units.h"
#include "model/clsJobData.h"
#include "model/documentControls.h"
#include "model/drawingFile.h"
#include "model/filePieces.h"
#include "platform/AvailableMemory.h"

using modeltest::DocumentTest;

namespace {

// Saves drawings through clsJobData, reads them back, and checks what is refused, including files
// read ahead, parsed in pieces or too large for the memory available. Most tests go through the
// document: Filename names the file, then SaveJob or LoadJob works on it, with
// drawingFile::ReadAhead called between naming and loading where start-up is imitated. The results
// lie partly in the document and partly in shared state: the next id in modDrawing, the units in
// modMisc, the held control settings and the list of messages. The forced piece count and the
// pretended memory are shared too, so the tests that set them put them back. The last groups call
// FindCuts, ParsePieces and ReadingNeeds directly.
const std::string kEmptyDrawing =
    "<Kelvaro Version=\"1.0\"><Drawing><SheetSize>A4</SheetSize><Orientation>2</Orientation>"
    "<SheetScale>1</SheetScale><DrawingUnit>0</DrawingUnit><MinLinearPrecision>2</MinLinearPrecision>"
    "<MinAngularPrecision>1</MinAngularPrecision><CursorRoundingLin>1</CursorRoundingLin>"
    "<CursorRoundingAng>1</CursorRoundingAng><ShowGrid>False</ShowGrid><GridSpaceX>10</GridSpaceX>"
    "<GridSpaceY>10</GridSpaceY><SnapSpaceX>5</SnapSpaceX><SnapSpaceY>5</SnapSpaceY><Colour>7</Colour>"
    "<Style>0</Style><TextFont>Arial</TextFont><TxtTextHeightM>3.5</TxtTextHeightM>"
    "<TxtTextHeightI>3.175</TxtTextHeightI><TextRotation>0</TextRotation><TextWidthFactor>1</TextWidthFactor>"
    "<TextHorJust>0</TextHorJust><TextVerJust>0</TextVerJust><TextBold>False</TextBold>"
    "<TextItalic>False</TextItalic><TextColour>6</TextColour><TerminatorCombo>0</TerminatorCombo>"
    "<DimTextHeightM>3.5</DimTextHeightM><DimOffsetM>2</DimOffsetM><DimRoundingLinM>0.01</DimRoundingLinM>"
    "<DimLineOffM>3</DimLineOffM><DimLineExtM>3</DimLineExtM><DimTermLenM>3</DimTermLenM>"
    "<DimTextHeightI>3.175</DimTextHeightI><DimOffsetI>2.38125</DimOffsetI>"
    "<DimRoundingLinI>0.0025</DimRoundingLinI><DimLineOffI>3.175</DimLineOffI>"
    "<DimLineExtI>3.175</DimLineExtI><DimTermLenI>3.175</DimTermLenI><DimTextFont>Arial</DimTextFont>"
    "<UseDimRounding>False</UseDimRounding><DimRoundingAng>0.1</DimRoundingAng><DimPrefix/><DimSuffix/>"
    "<DimLeader1>True</DimLeader1><DimLeader2>True</DimLeader2><PrintScale>1</PrintScale>"
    "<FitToPage>True</FitToPage><CentrePrint>True</CentrePrint><Trim1stLine>1</Trim1stLine>"
    "<Trim2ndLine>1</Trim2ndLine><UnitEntry>2</UnitEntry><FUnitEntry>2</FUnitEntry></Drawing>"
    "<Entities/></Kelvaro>";

// Save and Load both go through Filename, so each use also moves the recent list. Load writes its
// text to the file first, so a second Load under the same name replaces what the first one read.
class DrawingFile : public DocumentTest {
 protected:
  // Saves doc under name and returns the file's text.
  std::string Save(clsJobData& doc, const std::string& name = "d.klv") {
    doc.Filename(Path(name));
    // EXPECT and not ASSERT: ASSERT returns without a value, which a method returning a string
    // cannot do. The read below therefore runs even after a failed save.
    EXPECT_TRUE(doc.SaveJob());
    return ReadFile(Path(name));
  }
  // A file holding the drawing settings given and one Entity element.
  static std::string FileWith(const std::string& drawing, const std::string& entities) {
    return "<Kelvaro Version=\"1.0\"><Drawing>" + drawing + "</Drawing><Entities>" + entities +
           "</Entities></Kelvaro>";
  }
  // Loads text as a file into a new document; ahead: the file is read ahead first, as
  // start-up reads the drawing the command line names.
  bool Load(clsJobData& doc, const std::string& text, const std::string& name = "in.klv", bool ahead = false) {
    WriteFile(Path(name), text);
    doc.Filename(Path(name));
    // Gets the same path as the document and comes after the file is written: LoadJob takes what
    // was read ahead only for the file it opens, and the reading needs the new text.
    if (ahead) drawingFile::ReadAhead(Path(name));
    return doc.LoadJob();
  }
};

// Fixes the order of the elements, the number format, the True and False spelling, the short form
// of empty elements and the lack of white space between them. A change to any of these must change
// kEmptyDrawing too.
TEST_F(DrawingFile, EmptyDrawingIsWrittenByteForByte) {
  clsJobData doc;
  // Set beforehand so that the check below shows a successful save clearing it.
  modDrawing::blnDrawingChanged = true;
  EXPECT_EQ(Save(doc), kEmptyDrawing);
  EXPECT_FALSE(modDrawing::blnDrawingChanged);
  EXPECT_TRUE(testsupport::Messages().empty());
}

// The line carries its points, colour and style even where they are 0 or the default, and nothing
// that belongs to other types. The text added after it has no characters and is not written, which
// is why the expected string closes Entities right behind the line.
TEST_F(DrawingFile, LineIsWrittenWithExactlyItsAttributes) {
  clsJobData doc;
  auto line = std::make_shared<clsDrgEntity>();
  line->intEntityType = entLine;
  line->dblP2X = 10;
  line->dblP2Y = 5;
  doc.colDrgEntitys.Add(line, line->Key());
  auto emptyText = std::make_shared<clsDrgEntity>();
  emptyText->intEntityType = entText;
  doc.colDrgEntitys.Add(emptyText, emptyText->Key());
  std::string text = Save(doc);
  EXPECT_NE(text.find("<Entities><Entity EntityType=\"3003\" Point1_x=\"0\" Point1_y=\"0\" Colour=\"7\" "
                      "LineStyle=\"0\" Point2_x=\"10\" Point2_y=\"5\"/></Entities>"),
            std::string::npos)
      << text;
}

// Saves an entity of each type with a full set of settings, loads the file into a second document
// and compares, then saves that one again and expects the same bytes. The second save also catches
// a difference in fields that are not compared one by one.
TEST_F(DrawingFile, EveryTypeAndEverySettingRoundTrips) {
  clsJobData doc;
  double base = 1;
  for (int32_t type : modeltest::AllTypes()) {
    auto e = modeltest::Sample(type, base++);
    // The symbol gets two sub-entities, a text and a further symbol with an ellipse in it, so that
    // nesting is tried two levels deep and the order inside a symbol can be checked.
    if (type == entSymbol) {
      auto inner = modeltest::Sample(entSymbol, 40);
      inner->colSubEntities.Add(modeltest::Sample(entEllipse, 41));
      e->colSubEntities.Add(modeltest::Sample(entText, 42));
      e->colSubEntities.Add(inner);
    }
    doc.colDrgEntitys.Add(e, e->Key());
  }
  ControlSettings s;
  s.SheetSize = 2;
  s.Orientation = 2;
  s.DrgScale = 50;
  s.ShowGrid = s.SnapToGrid = true;
  s.GridSpaceX = 2.5;
  s.GridSpaceY = 7;
  s.SnapSpaceX = 0.25;
  s.SnapSpaceY = 0.125;
  // Unit 4 puts the imperial sizes in the bars. The text and dimension sizes set below therefore
  // belong to the imperial set, and the metric set goes to the file from the document's own
  // fields.
  s.DrawingUnit = 4;
  s.MinLinearPrecision = 5;
  s.MinAngularPrecision = 3;
  s.CursorRoundingLin = 0.5;
  s.CursorRoundingAng = 15;
  s.Colour = 12;
  s.Style = 3;
  s.TextColour = 19;
  s.TerminatorCombo = 2;
  // Blanks at the ends, a prefix of nothing but blanks and the characters < & > in the suffix are
  // what an XML writer or reader loses most easily: they must be neither trimmed nor left
  // unescaped.
  s.TextFont = " Times New Roman ";
  s.TextHeight = 6.35;
  s.TextRotation = -45.5;
  s.TextWidthFactor = 0.75;
  s.TextHorJust = 2;
  s.TextVerJust = 1;
  s.TextBold = s.TextItalic = true;
  s.DimTextFont = "DejaVu Sans";
  s.DimTextHeight = 4.7625;
  s.DimOffset = 1.5875;
  s.DimRoundingLin = 0.125;
  s.DimLineOff = 1;
  s.DimLineExt = 2;
  s.DimTermLen = 2.5;
  s.UseDimRounding = true;
  s.DimRoundingAng = 0.5;
  s.DimPrefix = "  ";
  s.DimSuffix = " mm <&> ";
  s.DimLeader1 = false;
  s.DimLeader2 = false;
  s.Trim1stLine = 0;
  s.Trim2ndLine = 0;
  s.UnitEntry = 0;
  s.FUnitEntry = 0;
  // Saving takes these settings from what the controls hold, not from s, so they have to be pushed
  // before Save.
  documentControls::PushSettings(s);
  doc.dblPrintScale = 2.5;
  doc.blnFitToPage = false;
  doc.blnCentrePrint = false;
  // With unit 4 the bars hold no metric sizes, so this value can only reach the file from the
  // document and come back into it.
  doc.dblDimOffsetM = 9;
  const std::string first = Save(doc);

  clsJobData loaded;
  loaded.Filename(Path("d.klv"));
  // On failure prints the first message the load gave, if there is one; without it the test would
  // only say false.
  ASSERT_TRUE(loaded.LoadJob()) << (testsupport::Messages().empty() ? "" : testsupport::Messages()[0].prompt);
  ASSERT_EQ(loaded.colDrgEntitys.Count(), doc.colDrgEntitys.Count());
  long i = 1;
  for (const EntityRef& original : doc.colDrgEntitys) {
    const EntityRef& back = loaded.colDrgEntitys.Item(i);
    SCOPED_TRACE(original->intEntityType);
    // The loaded entities are numbered anew from 1 in file order, whatever ids they had in the
    // first document.
    EXPECT_EQ(back->lngDrawnID, i);
    // Compares pointers: looking up by key must give the very object found by position.
    EXPECT_EQ(loaded.colDrgEntitys.Item("E" + std::to_string(i)), back);
    EXPECT_EQ(back->intEntityType, original->intEntityType);
    if (original->intEntityType != entSymbol) {
      EXPECT_EQ(back->dblP1X, original->dblP1X);
      EXPECT_EQ(back->intColour, original->intColour);
    }
    ++i;
  }
  // The positions used from here on follow the order of modeltest::AllTypes(): 5 is the ellipse, 7
  // the symbol, 8 the text. Adding a type ahead of them moves these numbers and the next id
  // expected below.
  const auto& textIn = *doc.colDrgEntitys.Item(8);
  const auto& textOut = *loaded.colDrgEntitys.Item(8);
  EXPECT_EQ(textOut.strText, textIn.strText);
  EXPECT_EQ(textOut.strFont, textIn.strFont);
  EXPECT_EQ(textOut.dblHeight, textIn.dblHeight);
  EXPECT_EQ(textOut.blnBold, textIn.blnBold);
  EXPECT_EQ(textOut.blnItalic, textIn.blnItalic);
  EXPECT_EQ(textOut.intHorJust, textIn.intHorJust);
  EXPECT_EQ(textOut.intVerJust, textIn.intVerJust);
  EXPECT_EQ(textOut.dblRotation, textIn.dblRotation);
  EXPECT_EQ(textOut.dblWidthFactor, textIn.dblWidthFactor);
  const auto& dimIn = *doc.colDrgEntitys.Item(9);
  const auto& dimOut = *loaded.colDrgEntitys.Item(9);
  EXPECT_EQ(dimOut.strPrefix, dimIn.strPrefix);
  EXPECT_EQ(dimOut.strSuffix, dimIn.strSuffix);
  EXPECT_EQ(dimOut.strFont, dimIn.strFont);
  EXPECT_EQ(dimOut.dblDimTextOff, dimIn.dblDimTextOff);
  EXPECT_EQ(dimOut.intDimTextCol, dimIn.intDimTextCol);
  EXPECT_EQ(dimOut.dblP3Y, dimIn.dblP3Y);
  EXPECT_EQ(loaded.colDrgEntitys.Item(6)->strFilename, doc.colDrgEntitys.Item(6)->strFilename);
  const auto& ellipse = *loaded.colDrgEntitys.Item(5);
  EXPECT_EQ(ellipse.dblP5Y, doc.colDrgEntitys.Item(5)->dblP5Y);
  EXPECT_EQ(ellipse.intLineStyle, 3);
  // The symbol and its nested symbol carry the top symbol's id.
  const auto& symbol = *loaded.colDrgEntitys.Item(7);
  ASSERT_EQ(symbol.colSubEntities.Count(), 2);
  EXPECT_EQ(symbol.colSubEntities.Item(1)->strText, doc.colDrgEntitys.Item(7)->colSubEntities.Item(1)->strText);
  const auto& inner = *symbol.colSubEntities.Item(2);
  ASSERT_EQ(inner.colSubEntities.Count(), 1);
  // Sub-entities take no number of their own. The ellipse two levels down carries 7, the id of the
  // symbol at the top.
  EXPECT_EQ(inner.colSubEntities.Item(1)->lngDrawnID, 7);
  EXPECT_EQ(inner.colSubEntities.Item(1)->dblP5X, -3.75);
  // The entities at the top level used the ids 1 to 14. The three inside the symbols used none, or
  // the next id would be higher.
  EXPECT_EQ(modDrawing::lngNextDrawnID, 15);

  // Settings, with the sizes of the imperial family in the bars.
  ControlSettings r = documentControls::ReadBackSettings();
  EXPECT_EQ(r.SheetSize, 2);
  EXPECT_EQ(r.Orientation, 2);
  EXPECT_EQ(r.DrgScale, 50);
  EXPECT_TRUE(r.ShowGrid && r.SnapToGrid);
  EXPECT_TRUE(documentControls::HeldValues().gridButtonPressed);
  EXPECT_EQ(r.SnapSpaceY, 0.125);
  // The unit, the precisions and the cursor increments are read from modMisc, where the load has
  // to put them for the rest of the program, and not from r.
  EXPECT_EQ(modMisc::DrawingUnit, 4);
  EXPECT_EQ(modMisc::MinLinearPrecision, 5);
  EXPECT_EQ(modMisc::CursorRoundingAng, 15);
  EXPECT_EQ(r.Colour, 12);
  EXPECT_EQ(r.TextColour, 19);
  EXPECT_EQ(r.TextFont, " Times New Roman ");
  EXPECT_EQ(r.TextHeight, 6.35);
  EXPECT_EQ(r.TextRotation, -45.5);
  EXPECT_EQ(r.TextVerJust, 1);
  EXPECT_TRUE(r.TextBold && r.TextItalic);
  EXPECT_EQ(r.DimTextHeight, 4.7625);
  EXPECT_EQ(r.DimTermLen, 2.5);
  EXPECT_TRUE(r.UseDimRounding);
  EXPECT_EQ(r.DimPrefix, "  ");
  EXPECT_EQ(r.DimSuffix, " mm <&> ");
  EXPECT_FALSE(r.DimLeader1 || r.DimLeader2);
  EXPECT_EQ(r.Trim1stLine, 0);
  EXPECT_EQ(r.FUnitEntry, 0);
  EXPECT_EQ(loaded.dblPrintScale, 2.5);
  EXPECT_FALSE(loaded.blnFitToPage || loaded.blnCentrePrint);
  EXPECT_EQ(loaded.dblDimOffsetM, 9);
  EXPECT_EQ(loaded.dblTxtTextHeightI, 6.35);  // the bar's height went into the imperial set

  // What was read writes the same file again.
  EXPECT_EQ(Save(loaded, "again.klv"), first);
}

TEST_F(DrawingFile, TextsKeepBlanksLineBreaksAndBackslashes) {
  clsJobData doc;
  auto text = std::make_shared<clsDrgEntity>();
  text->intEntityType = entText;
  // Holds a real line break and also, as two characters, a backslash and an n. The break is
  // written as \n, so a backslash from the text must be written in another way, or loading would
  // turn the second into a break as well. The tab and the blanks at both ends must also survive
  // being an attribute value.
  text->strText = "  first\r\nsecond \\n not a break\ttab  ";
  doc.colDrgEntitys.Add(text, text->Key());
  std::string file = Save(doc);
  EXPECT_NE(file.find("first\\nsecond"), std::string::npos);
  clsJobData loaded;
  loaded.Filename(Path("d.klv"));
  ASSERT_TRUE(loaded.LoadJob());
  EXPECT_EQ(loaded.colDrgEntitys.Item(1)->strText, text->strText);
}

// A text whose font was set empty stays empty through the file and the clipboard; one that
// names no font takes the default; texts without a prefix or suffix write none.
TEST_F(DrawingFile, EmptyFontStaysEmptyAndAbsentFontTakesTheDefault) {
  clsJobData doc;
  // Three texts that differ in their Font attribute: missing, empty, and given as the default.
  // Missing and default both end as Arial; the empty one must not be taken for missing.
  ASSERT_TRUE(Load(doc, FileWith("", "<Entity EntityType=\"3014\" Text=\"no font\"/>"
                                     "<Entity EntityType=\"3014\" Text=\"empty font\" Font=\"\"/>"
                                     "<Entity EntityType=\"3014\" Text=\"arial\" Font=\"Arial\"/>"),
                   "d.klv"));
  ASSERT_EQ(doc.colDrgEntitys.Count(), 3);
  const clsDrgEntity& absent = *doc.colDrgEntitys.Item(1);
  const clsDrgEntity& empty = *doc.colDrgEntitys.Item(2);
  EXPECT_EQ(absent.strFont, "Arial");
  EXPECT_EQ(empty.strFont, "");
  EXPECT_TRUE(empty.strFont.empty());
  EXPECT_EQ(doc.colDrgEntitys.Item(3)->strFont, absent.strFont);
  EXPECT_EQ(empty.strPrefix, "");

  const std::string file = Save(doc);
  // The empty font is written out as an empty attribute. If the writer left it out as it leaves
  // out an empty prefix, the next load would make it Arial.
  EXPECT_NE(file.find("Text=\"empty font\" Height=\"3.5\" Font=\"\""), std::string::npos) << file;
  clsJobData loaded;
  loaded.Filename(Path("d.klv"));
  ASSERT_TRUE(loaded.LoadJob());
  EXPECT_EQ(loaded.colDrgEntitys.Item(1)->strFont, "Arial");
  EXPECT_EQ(loaded.colDrgEntitys.Item(2)->strFont, "");
  EXPECT_EQ(Save(loaded, "again.klv"), file);

  // The same two texts go through the clipboard string and back. Comparing the string built from
  // the copy with the first one also covers the fields the string carries besides the font.
  for (long i : {1L, 2L}) {
    const clsDrgEntity& e = *doc.colDrgEntitys.Item(i);
    auto back = std::make_shared<clsDrgEntity>();
    back->SetEntityFromClipboardString(e.GetClipboardString());
    EXPECT_EQ(back->strFont, e.strFont) << i;
    EXPECT_EQ(back->GetClipboardString(), e.GetClipboardString()) << i;
  }
}

// The largest double is written with the digits that read back as itself (15 would round past
// it, a text other readers take for infinity): saved over its own name, such a drawing opens.
TEST_F(DrawingFile, LargestDoubleSurvivesSavingOverItsOwnFile) {
  // Seventeen digits. With fifteen it would be 1.79769313486232E+308, which is more than a double
  // can hold.
  const std::string max = "1.7976931348623157E+308";
  clsJobData doc;
  // The value is tried as a setting, as a field of the document and as an entity's coordinate with
  // either sign, since these are read and written separately.
  ASSERT_TRUE(Load(doc, FileWith("<GridSpaceX>" + max + "</GridSpaceX><PrintScale>" + max + "</PrintScale>",
                                 "<Entity EntityType=\"3003\" Point1_x=\"" + max + "\" Point2_y=\"-" + max +
                                     "\"/>"),
                   "d.klv"));
  std::string file = Save(doc);
  EXPECT_NE(file.find("<GridSpaceX>1.7976931348623157E+308</GridSpaceX>"), std::string::npos);
  EXPECT_NE(file.find("Point2_y=\"-1.7976931348623157E+308\""), std::string::npos);
  // Each round loads the file the last save left and saves over it. Loss at any step would show as
  // a changed file or as a failed load in the second round.
  for (int round = 0; round < 2; ++round) {
    clsJobData loaded;
    loaded.Filename(Path("d.klv"));
    ASSERT_TRUE(loaded.LoadJob()) << round;
    ASSERT_EQ(loaded.colDrgEntitys.Count(), 1);
    EXPECT_EQ(loaded.colDrgEntitys.Item(1)->dblP1X, std::numeric_limits<double>::max());
    EXPECT_EQ(loaded.colDrgEntitys.Item(1)->dblP2Y, -std::numeric_limits<double>::max());
    EXPECT_EQ(documentControls::ReadBackSettings().GridSpaceX, std::numeric_limits<double>::max());
    EXPECT_EQ(loaded.dblPrintScale, std::numeric_limits<double>::max());
    EXPECT_EQ(Save(loaded), file);
  }
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST_F(DrawingFile, MissingAttributesAndElementsKeepTheirDefaults) {
  clsJobData doc;
  // An unknown setting, an unknown attribute and an element other than Entity are passed over
  // without a message, and Other adds no entity. What the file leaves out keeps the value of a new
  // drawing, such as the grid spacing of 10.
  ASSERT_TRUE(Load(doc, FileWith("<SheetScale>20</SheetScale><Unknown>x</Unknown>",
                                 "<Entity EntityType=\"3003\" Point1_x=\"1\" Foo=\"bar\"/><Other/>")));
  const ControlSettings& c = documentControls::ReadBackSettings();
  EXPECT_EQ(c.DrgScale, 20);
  EXPECT_EQ(c.GridSpaceX, 10);
  ASSERT_EQ(doc.colDrgEntitys.Count(), 1);
  const clsDrgEntity& e = *doc.colDrgEntitys.Item(1);
  EXPECT_EQ(e.intColour, 7);
  EXPECT_EQ(e.dblP2X, 0);
  EXPECT_EQ(e.dblP1X, 1);
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST_F(DrawingFile, LenientSettingsAndTheImperialFamily) {
  clsJobData doc;
  // Given a value first, so that the 6 expected below has to come from the file and not from what
  // the document held.
  doc.dblDimTermLenI = 4;
  // Settings are read more freely than entity attributes: "12.5mm" gives 12.5, "3.4" gives unit 3,
  // and "Letter A3" gives sheet size 3. An entity with Point1_x="1,5" is refused instead, as the
  // list of bad files below shows.
  ASSERT_TRUE(Load(doc, FileWith("<GridSpaceX>12.5mm</GridSpaceX><DrawingUnit>3.4</DrawingUnit>"
                                 "<Colour> 2.5</Colour><SheetSize>Letter A3</SheetSize>"
                                 "<Colour>5</Colour><DimTermLenI>6</DimTermLenI>",
                                 "")));
  const ControlSettings& c = documentControls::ReadBackSettings();
  EXPECT_EQ(c.GridSpaceX, 12.5);
  EXPECT_EQ(modMisc::DrawingUnit, 3);
  EXPECT_EQ(c.Colour, 5);  // the later element wins
  EXPECT_EQ(c.SheetSize, 3);
  // Unit 3 puts the imperial set in the bars: the 6 comes from DimTermLenI, and the text height of
  // 3.175 is that set's starting value, since the file names none.
  EXPECT_EQ(c.DimTermLen, 6);
  EXPECT_EQ(c.TextHeight, 3.175);
}

TEST_F(DrawingFile, WhitespaceBetweenElementsIsIgnored) {
  clsJobData doc;
  // Both kinds of line ending stand between the elements, inside the symbol as well. This white
  // space must not count as text among entities, which is refused.
  ASSERT_TRUE(Load(doc, "<Kelvaro Version=\"1.0\">\r\n  <Drawing>\n    <Style>2</Style>\n  </Drawing>\n"
                        "  <Entities>\n    <Entity EntityType=\"3009\">\n      <Entities>\n"
                        "        <Entity EntityType=\"3002\" Point2_x=\"3\"/>\n      </Entities>\n"
                        "    </Entity>\n  </Entities>\n</Kelvaro>\n"));
  EXPECT_EQ(documentControls::ReadBackSettings().Style, 2);
  ASSERT_EQ(doc.colDrgEntitys.Count(), 1);
  EXPECT_EQ(doc.colDrgEntitys.Item(1)->colSubEntities.Item(1)->dblP2X, 3);
  EXPECT_EQ(doc.colDrgEntitys.Item(1)->colSubEntities.Item(1)->lngDrawnID, 1);
  // The symbol took id 1 and shared it with the entity inside it, so 2 is the next one free.
  EXPECT_EQ(modDrawing::lngNextDrawnID, 2);
}

// Each case is a file that must be refused with the document left as it was.
struct Refused {
  const char* name;
  std::string text;
  const char* message;  // a piece of the message shown
};

// Wraps one line in depth symbols, each the only content of the one around it. Nested(2) is a
// symbol holding a symbol holding a line, and Nested(0) is the bare line. However deep, it is one
// entity at the top level and uses one id.
std::string Nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<Entity EntityType=\"3009\"><Entities>";
    close += "</Entities></Entity>";
  }
  return open + "<Entity EntityType=\"3003\"/>" + close;
}

TEST_F(DrawingFile, BadFilesAreRefusedAndChangeNothing) {
  auto file = [](const std::string& d, const std::string& e) {
    return "<Kelvaro Version=\"1.0\"><Drawing>" + d + "</Drawing><Entities>" + e + "</Entities></Kelvaro>";
  };
  const std::string line = "<Entity EntityType=\"3003\" Point1_x=\"1\"/>";
  // Most cases sit just outside a limit, such as colour 20 where 0 to 19 are allowed or precision
  // 16. The type 68539 is 3003 + 65536: kept in 16 bits it would turn into a line, so the check
  // must come before any narrowing. The third field is a piece of the message, and for a bad
  // entity it names the attribute.
  const std::vector<Refused> cases{
      {"not XML", "<Kelvaro><Drawing>", "clsJobData:LoadJob: The file is not well-formed XML"},
      {"empty file", "", "clsJobData:LoadJob: "},
      {"another root", "<Drawing/>", "Incompatible File Type"},
      {"root in other case", "<kelvaro/>", "Incompatible File Type"},
      {"declaration first", "<?xml version=\"1.0\"?><Kelvaro/>", "does not begin with its root"},
      {"comment first", "<!-- x --><Kelvaro/>", "does not begin with its root"},
      {"comment among settings", file("<!-- c --><Style>1</Style>", ""), "holds a comment"},
      {"text among entities", file("", line + "stray"), "holds text"},
      {"second root", "<Kelvaro/><Kelvaro/>", "second root"},
      {"Bold abc", file("", line + "<Entity EntityType=\"3014\" Text=\"t\" Bold=\"abc\"/>"), "Entity 2: Bold"},
      {"colour 20", file("", "<Entity EntityType=\"3003\" Colour=\"20\"/>"), "Colour \"20\": out of range 0 to 19"},
      {"line style 5", file("", "<Entity EntityType=\"3001\" LineStyle=\"5\"/>"), "LineStyle"},
      {"terminator 3", file("", "<Entity EntityType=\"3018\" DimTermType=\"3\"/>"), "DimTermType"},
      {"justification -1", file("", "<Entity EntityType=\"3014\" Text=\"a\" HorJust=\"-1\"/>"), "HorJust"},
      {"dimension text colour", file("", "<Entity EntityType=\"3015\" DimTextCol=\"99999\"/>"), "DimTextCol"},
      {"unknown type", file("", "<Entity EntityType=\"3006\"/>"), "not an entity type"},
      {"type a line's code plus 65536", file("", "<Entity EntityType=\"68539\"/>"), "not an entity type"},
      {"no type", file("", "<Entity Point1_x=\"1\"/>"), "no EntityType"},
      {"NaN point", file("", "<Entity EntityType=\"3003\" Point2_x=\"NaN\"/>"), "Point2_x"},
      {"huge point", file("", "<Entity EntityType=\"3003\" Point2_y=\"1E+400\"/>"), "Point2_y"},
      {"comma number", file("", "<Entity EntityType=\"3003\" Point1_x=\"1,5\"/>"), "Point1_x"},
      {"sheet size 9", file("<SheetSize>A9</SheetSize>", ""), "SheetSize"},
      {"sheet size letter", file("<SheetSize>Ax</SheetSize>", ""), "SheetSize"},
      {"unit 7", file("<DrawingUnit>7</DrawingUnit>", ""), "DrawingUnit"},
      {"precision 16", file("<MinLinearPrecision>16</MinLinearPrecision>", ""), "MinLinearPrecision"},
      {"angular precision -1", file("<MinAngularPrecision>-1</MinAngularPrecision>", ""), "MinAngularPrecision"},
      {"colour picker 25", file("<Colour>25</Colour>", ""), "Colour"},
      {"style 9", file("<Style>9</Style>", ""), "Style"},
      {"terminator picker 3", file("<TerminatorCombo>3</TerminatorCombo>", ""), "TerminatorCombo"},
      {"scale 0", file("<SheetScale>abc</SheetScale>", ""), "SheetScale"},
      {"grid spacing negative", file("<GridSpaceY>-5</GridSpaceY>", ""), "GridSpaceY"},
      {"cursor increment 0", file("<CursorRoundingLin>0</CursorRoundingLin>", ""), "CursorRoundingLin"},
      {"angular increment text", file("<CursorRoundingAng>abc</CursorRoundingAng>", ""), "CursorRoundingAng"},
      {"angular increment negative", file("<CursorRoundingAng>-15</CursorRoundingAng>", ""), "CursorRoundingAng"},
      {"print scale text", file("<PrintScale>one</PrintScale>", ""), "PrintScale"},
      {"grid yes", file("<ShowGrid>yes</ShowGrid>", ""), "ShowGrid"},
      {"trim 2", file("<Trim1stLine>2</Trim1stLine>", ""), "Trim1stLine"},
      {"orientation overflow", file("<Orientation>1E+12</Orientation>", ""), "Orientation"},
      {"symbols too deep", file("", Nested(40)), "nest deeper"},
  };
  // Each file is refused twice, read at once and read ahead. The reading ahead must hold its error
  // back until LoadJob, so that there is one message either way.
  for (bool ahead : {false, true})
  for (const Refused& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (ahead ? " (read ahead)" : ""));
    clsJobData doc;
    auto kept = modeltest::Sample(entLine);
    // The entity, style 4, unit 2 and print scale 7 are marks that neither a new document nor the
    // file would give. If loading changed the document before the whole file was checked, one of
    // them would be lost.
    doc.colDrgEntitys.Add(kept, kept->Key());
    ControlSettings before = documentControls::ReadBackSettings();
    before.Style = 4;
    before.DrawingUnit = 2;
    documentControls::PushSettings(before);
    doc.dblPrintScale = 7;
    // Taken after the constructor, which resets the counter. A refused file must not use up ids,
    // even where good entities come before the bad one, as in the "Bold abc" case.
    int32_t counter = modDrawing::lngNextDrawnID;
    // Clears what came before, so that the single message counted below is the refusal.
    testsupport::ClearMessages();

    EXPECT_FALSE(Load(doc, c.text, "in.klv", ahead));

    ASSERT_EQ(testsupport::Messages().size(), 1u);
    EXPECT_NE(testsupport::Messages()[0].prompt.find(c.message), std::string::npos)
        << testsupport::Messages()[0].prompt;
    ASSERT_EQ(doc.colDrgEntitys.Count(), 1);
    // Compares pointers: the entity must be the same object, not an equal one put back after a
    // clearing.
    EXPECT_EQ(doc.colDrgEntitys.Item(1), kept);
    EXPECT_EQ(documentControls::ReadBackSettings().Style, 4);
    EXPECT_EQ(modMisc::DrawingUnit, 2);
    EXPECT_EQ(doc.dblPrintScale, 7);
    EXPECT_EQ(modDrawing::lngNextDrawnID, counter);
  }
}

TEST_F(DrawingFile, IncompatibleFileShowsTheCriticalBox) {
  clsJobData doc;
  EXPECT_FALSE(Load(doc, "<Drawing/>"));
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  // A root of another name gets this bare text in a critical box. The other refusals in the list
  // above begin with "clsJobData:LoadJob: " where their start is checked.
  EXPECT_EQ(testsupport::Messages()[0].prompt, "Incompatible File Type");
  EXPECT_EQ(testsupport::Messages()[0].style, dialogs::OkOnly | dialogs::Critical);
}

TEST_F(DrawingFile, NestingUpToTheLimitLoads) {
  clsJobData doc;
  // Depth 32 loads here and depth 40 is refused above. A change to the limit must keep it between
  // the two or change both tests.
  ASSERT_TRUE(Load(doc, FileWith("", Nested(32))));
  const clsDrgEntity* e = doc.colDrgEntitys.Item(1).get();
  int depth = 0;
  // Goes down through the first sub-entity until it meets something that is not a symbol, which is
  // the line Nested puts at the bottom.
  while (e->intEntityType == entSymbol) {
    e = e->colSubEntities.Item(1).get();
    ++depth;
  }
  EXPECT_EQ(depth, 32);
  EXPECT_EQ(e->lngDrawnID, 1);
}

TEST_F(DrawingFile, LargeDrawingsKeepFileOrderAndReportTheFirstBadEntity) {
  std::string lines;
  for (int i = 0; i < 30000; ++i)
    lines += "<Entity EntityType=\"3003\" Point1_x=\"" + std::to_string(i) + "\"/>";
  clsJobData doc;
  ASSERT_TRUE(Load(doc, FileWith("", lines)));
  ASSERT_EQ(doc.colDrgEntitys.Count(), 30000);
  // Looks at both ends and at places in between, where shares of the work may meet. Point1_x
  // counts from 0 and positions from 1, so entity 8193 must hold 8192.
  for (long i : {1L, 8193L, 16385L, 30000L}) {
    EXPECT_EQ(doc.colDrgEntitys.Item(i)->lngDrawnID, i);
    EXPECT_EQ(doc.colDrgEntitys.Item(i)->dblP1X, i - 1);
  }
  EXPECT_EQ(modDrawing::lngNextDrawnID, 30001);

  // Two bad entities in different parts: the first in file order is reported.
  std::string bad = lines;
  // index counts from 1, so entity 12000 is the one with Point1_x="11999". The closing quote in
  // the search keeps it from matching a longer number that begins with the same digits.
  auto spoil = [&](int index) {
    std::string from = "Point1_x=\"" + std::to_string(index - 1) + "\"";
    bad.replace(bad.find(from), from.size(), "Point1_x=\"x\"");
  };
  // The later entity lies in a different share from entity 12000, so it may well be read first.
  // The message must still name 12000, not the error that was found first.
  spoil(25000);
  spoil(12000);
  clsJobData other;
  testsupport::ClearMessages();
  EXPECT_FALSE(Load(other, FileWith("", bad), "bad.klv"));
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt,
            "clsJobData:LoadJob: Entity 12000: Point1_x \"x\": Type mismatch");
  // Still 1, as the constructor of other left it, although thousands of good entities were read
  // before the error.
  EXPECT_EQ(modDrawing::lngNextDrawnID, 1);
}

// What Load leaves: whether it loaded, the messages, the next id, and each entity's id, key,
// type, first point and its sub-entities' ids.
std::vector<std::string> Outcome(bool loaded, const clsJobData& doc) {
  // The first two strings are the result and the next id, then the messages, then one string per
  // entity. After a load without messages entity i is therefore at index i + 1. Only direct
  // sub-entities are listed.
  std::vector<std::string> out{loaded ? "loaded" : "refused", "next " + std::to_string(modDrawing::lngNextDrawnID)};
  for (const auto& m : testsupport::Messages()) out.push_back(m.prompt);
  for (long i = 1; i <= doc.colDrgEntitys.Count(); ++i) {
    const clsDrgEntity& e = *doc.colDrgEntitys.Item(i);
    std::string line = std::to_string(e.lngDrawnID) + " " + e.Key() + " " + std::to_string(e.intEntityType) + " " +
                       std::to_string(e.dblP1X);
    for (const EntityRef& sub : e.colSubEntities) line += " sub " + std::to_string(sub->lngDrawnID);
    out.push_back(line);
  }
  return out;
}

// A file read ahead (on other threads, before the document's counter is known) gives what
// reading it then gives: the ids from the counter as it stands, the first error in file
// order (the entities are read in shares on several threads), or the counter's limit.
TEST_F(DrawingFile, ReadingAheadGivesWhatReadingThenGives) {
  std::string lines;
  for (int i = 0; i < 30000; ++i) {
    lines += "<Entity EntityType=\"3003\" Point1_x=\"" + std::to_string(i) + "\"/>";
    // Puts one symbol after the line with Point1_x="20000", so it is the 20002nd entity and the
    // file holds 30001 at the top level.
    if (i == 20000) lines += Nested(2);
  }
  const std::string good = FileWith("<Style>2</Style>", lines);
  std::string bad = good;
  for (int index : {25000, 12000}) {
    const std::string from = "Point1_x=\"" + std::to_string(index - 1) + "\"";
    bad.replace(bad.find(from), from.size(), "Point1_x=\"x\"");
  }
  struct Case {
    const char* name;
    const std::string& text;
    int32_t counter;
  };
  // The last case starts 100 below the largest int32_t, so the 30001 entities run past the end of
  // the counter. Both ways of reading must then tell the same.
  const Case cases[] = {
      {"ids from 1", good, 1},
      {"ids from 7", good, 7},
      {"bad entities, ids from 1", bad, 1},
      {"bad entities, ids from 7", bad, 7},
      {"ids run out", good, std::numeric_limits<int32_t>::max() - 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> outcome[2];
    for (bool ahead : {false, true}) {
      clsJobData doc;
      // Set after the constructor, which puts the counter back to 1, and before Load, where the
      // ids are given out.
      modDrawing::lngNextDrawnID = c.counter;
      testsupport::ClearMessages();
      const bool loaded = Load(doc, c.text, "in.klv", ahead);
      // The flag serves as the index: 0 holds the plain read, 1 the one read ahead.
      outcome[ahead] = Outcome(loaded, doc);
    }
    EXPECT_EQ(outcome[0], outcome[1]);
    // Compares addresses, which is enough to know the case and avoids comparing two long texts. It
    // works because Case holds a reference to good, not a copy.
    if (&c.text == &good && c.counter == 7) {
      ASSERT_EQ(outcome[1].size(), 2u + 30001u);
      EXPECT_EQ(outcome[1][0], "loaded");
      EXPECT_EQ(outcome[1][1], "next 30008");
      EXPECT_EQ(outcome[1][2], "7 E7 3003 0.000000");
      // The symbol is the 20002nd entity, so with ids from 7 it gets 7 + 20001 = 20008. After
      // 30001 entities the next id is 7 + 30001 = 30008.
      EXPECT_EQ(outcome[1][2 + 20001], "20008 E20008 3009 0.000000 sub 20008");
    }
  }
}

TEST_F(DrawingFile, WhatWasReadAheadOfAnotherFileIsDropped) {
  WriteFile(Path("a.klv"), FileWith("", "<Entity EntityType=\"3003\" Point1_x=\"1\"/>"));
  drawingFile::ReadAhead(Path("a.klv"));
  clsJobData doc;
  // b.klv holds two arcs and a.klv a single line, so the count and the type both tell which file
  // was used.
  ASSERT_TRUE(Load(doc, FileWith("", "<Entity EntityType=\"3001\"/><Entity EntityType=\"3001\"/>"), "b.klv"));
  EXPECT_EQ(doc.colDrgEntitys.Count(), 2);
  EXPECT_EQ(doc.colDrgEntitys.Item(1)->intEntityType, entArc);

  // A file missing when read ahead is told as when read then.
  clsJobData other;
  // The missing file is met while reading ahead, on no one's request yet. The message must come
  // once, from LoadJob, and not a second time for the earlier attempt.
  other.Filename(Path("none.klv"));
  drawingFile::ReadAhead(Path("none.klv"));
  EXPECT_FALSE(other.LoadJob());
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_NE(testsupport::Messages()[0].prompt.find("clsJobData:LoadJob: File not found"), std::string::npos);
}

// What was read ahead is taken once: the next open of the same file, changed since, reads it
// as it then is, whether or not the first's tree has been given back yet.
TEST_F(DrawingFile, WhatWasReadAheadIsTakenOnce) {
  clsJobData first;
  ASSERT_TRUE(Load(first, FileWith("", "<Entity EntityType=\"3003\" Point1_x=\"1\"/>"), "a.klv", true));
  EXPECT_EQ(first.colDrgEntitys.Count(), 1);
  clsJobData second;
  // Writes two arcs over a.klv and opens it without reading ahead. If the earlier result were
  // still on offer, the path would match and the old single line would come back.
  ASSERT_TRUE(Load(second, FileWith("", "<Entity EntityType=\"3001\"/><Entity EntityType=\"3001\"/>"), "a.klv"));
  ASSERT_EQ(second.colDrgEntitys.Count(), 2);
  EXPECT_EQ(second.colDrgEntitys.Item(1)->intEntityType, entArc);
  // The first result has been taken by now, so there is nothing left that could be offered again,
  // and dropping gives no message.
  drawingFile::DropReadAhead();
  EXPECT_TRUE(testsupport::Messages().empty());
}

// A read ahead that start-up did not take is dropped: a later open of the same file reads
// it as it then is. Drawings of no entity or one read ahead as read then.
TEST_F(DrawingFile, ADroppedReadAheadIsNotTakenLater) {
  WriteFile(Path("a.klv"), FileWith("", "<Entity EntityType=\"3003\" Point1_x=\"1\"/>"));
  drawingFile::ReadAhead(Path("a.klv"));
  // Comes straight after ReadAhead, so the reading may still be under way on its thread when it is
  // dropped.
  drawingFile::DropReadAhead();
  drawingFile::DropReadAhead();  // nothing pending: nothing to do
  clsJobData doc;
  ASSERT_TRUE(Load(doc, FileWith("", "<Entity EntityType=\"3001\"/><Entity EntityType=\"3001\"/>"), "a.klv"));
  EXPECT_EQ(doc.colDrgEntitys.Count(), 2);
  EXPECT_EQ(doc.colDrgEntitys.Item(1)->intEntityType, entArc);

  for (const char* entities : {"", "<Entity EntityType=\"3003\" Point1_x=\"4\"/>"}) {
    SCOPED_TRACE(entities);
    std::vector<std::string> outcome[2];
    for (bool ahead : {false, true}) {
      clsJobData small;
      modDrawing::lngNextDrawnID = 5;
      testsupport::ClearMessages();
      // Outcome takes the document by reference and Load is one of its arguments, so the load is
      // done before Outcome reads the document.
      outcome[ahead] = Outcome(Load(small, FileWith("", entities), "small.klv", ahead), small);
    }
    EXPECT_EQ(outcome[0], outcome[1]);
  }
}

// A large file is parsed in pieces cut at Entity start tags, on several threads, each piece's
// entities made on its thread. Wherever the cuts fall (the piece counts move them), and with
// the counter anywhere, the outcome is that of the whole parse: the same entities, ids and
// settings, or the same message for a bad file.
TEST_F(DrawingFile, ParsingInPiecesGivesWhatParsingWholeGives) {
  std::string lines;
  for (int i = 0; i < 40; ++i) lines += "<Entity EntityType=\"3003\" Point1_x=\"" + std::to_string(i) + "\"/>";
  const std::string spaced = "\n  <Entity EntityType=\"3001\"/>\n  <Entity EntityType=\"3003\" Point1_x=\"2\"/>\n";
  // i counts from 0. The closing quote in the search tells entity 2 from entity 20. Text put
  // before entity 20 stands halfway through the list, where a cut into two is likely to fall.
  auto at = [&](int i, const std::string& what) {  // what inserted before entity i
    std::string text = lines;
    text.insert(text.find("<Entity EntityType=\"3003\" Point1_x=\"" + std::to_string(i) + "\""), what);
    return text;
  };
  // Replaces the rest of the tag, its closing "/>" included, so by has to close the tag itself
  // unless the case is about a tag that stays open.
  auto spoilt = [&](int i, const std::string& by) {
    std::string text = lines;
    const std::string from = "Point1_x=\"" + std::to_string(i) + "\"/>";
    text.replace(text.find(from), from.size(), by);
    return text;
  };
  const std::string settings = "<Style>2</Style><SheetSize>A3</SheetSize>";
  // Beside plain lists, the cases hold what a search for "<Entity" or "</Entities>" can mistake:
  // such tags in comments, character data and attribute values, or names that only begin alike.
  // Others are malformed, or only valid when seen as a whole. In "bad entities" two lists of 40
  // follow each other, with the faults at entities 31 and 51, and the outcome must name the first.
  const std::vector<std::pair<const char*, std::string>> cases{
      {"plain", FileWith(settings, lines)},
      {"whitespace between", FileWith(settings, spaced + lines + spaced)},
      {"no entities", FileWith(settings, "")},
      {"comment holding entities", FileWith("", at(20, "<!-- <Entity EntityType=\"3001\"/> -->"))},
      {"character data holding entities", FileWith("", at(20, "<![CDATA[<Entity EntityType=\"3001\"/>]]>"))},
      {"attribute holding a start tag",
       FileWith("", at(20, "<Entity EntityType=\"3014\" Text=\"a <Entity EntityType='3001'/> b\"/>"))},
      {"entity cut short", FileWith("", spoilt(25, "Point1_x=\"1\""))},
      {"malformed in the middle", FileWith("", spoilt(20, "Point1_x=1/>"))},
      {"unclosed element in the middle", FileWith("", at(20, "<Entity EntityType=\"3003\">"))},
      {"stray end tag in the middle", FileWith("", at(20, "</Entity>"))},
      {"file cut short", FileWith(settings, lines).substr(0, FileWith(settings, lines).size() - 30)},
      {"no end tag", "<Kelvaro><Entities>" + lines},
      {"byte order mark", "\xEF\xBB\xBF" + FileWith(settings, lines)},
      {"encoding declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + FileWith(settings, lines)},
      {"declaration among entities", FileWith("", at(20, "<?xml version=\"1.0\"?>"))},
      {"document type among entities", FileWith("", at(20, "<!DOCTYPE Kelvaro>"))},
      {"processing instruction among entities", FileWith("", at(20, "<?pi x?>"))},
      {"zero bytes among entities", FileWith("", at(20, std::string(8, '\0') + "<!-- x -->"))},
      {"zero byte after", FileWith("", lines) + std::string(1, '\0')},
      {"text among entities", FileWith("", at(20, "stray"))},
      {"text ending the entities", FileWith("", lines + "\nx")},
      {"text ending the entities, then blanks", FileWith("", lines + "\nx\n ")},
      {"bad entities", FileWith("", spoilt(30, "Point1_x=\"x\"/>") + spoilt(10, "Colour=\"20\"/>"))},
      {"symbols", FileWith("", at(10, Nested(3)) + Nested(2) + lines)},
      {"one huge element", FileWith("", "<Entity EntityType=\"3014\" Text=\"" + std::string(5000, 'x') + "\"/>")},
      {"other elements among entities", FileWith("", at(20, "<Entityx/><Entities/>"))},
      {"two entity lists", "<Kelvaro><Entities>" + lines + "</Entities><Drawing>" + settings +
                               "</Drawing><Entities>" + lines + "</Entities></Kelvaro>"},
      {"entity list with an attribute", "<Kelvaro><Entities a=\"1\">" + lines + "</Entities></Kelvaro>"},
      {"entity list in the settings", "<Kelvaro><Drawing><Entities>" + lines + "</Entities></Drawing></Kelvaro>"},
      {"end tag in a comment after", FileWith("", lines) + "<!-- </Entities> -->"},
      {"another root", "<Kelvarox><Entities>" + lines + "</Entities></Kelvarox>"},
      {"second root", FileWith("", lines) + "<Kelvaro/>"},
      {"a bad entity in the last piece", FileWith("", spoilt(39, "Point1_x=\"x\"/>"))},
      {"a bad entity in the first piece", FileWith("", spoilt(0, "Colour=\"20\"/>"))},
      {"text in the root before the list", "<Kelvaro>stray<Entities>" + lines + "</Entities></Kelvaro>"},
      {"text in the root after the list", "<Kelvaro><Entities>" + lines + "</Entities>stray</Kelvaro>"},
      {"an empty entity list before", "<Kelvaro><Entities/><Entities>" + lines + "</Entities></Kelvaro>"},
      {"symbols between the cuts", FileWith("", Nested(2) + lines + Nested(3))},
  };
  // Ids from 3 on; for some, from near the counter's limit: the last id just below it, or past it.
  const std::vector<std::pair<std::string, int32_t>> nearLimit{
      {"plain", INT32_MAX - 40}, {"plain", INT32_MAX - 30}, {"symbols between the cuts", INT32_MAX - 42}};
  for (const auto& [name, text] : cases) {
    for (int32_t counter : {int32_t{3}, INT32_MAX - 42, INT32_MAX - 40, INT32_MAX - 30}) {
    // From 3 every text is run; the counters near the limit are run only with the texts paired
    // with them in nearLimit.
    if (counter != 3 && std::find(nearLimit.begin(), nearLimit.end(), std::make_pair(std::string(name), counter)) ==
                            nearLimit.end())
      continue;
    // One reference for each text and counter. It is filled on the first turn, not read ahead and
    // with 0 pieces, so false and 0 must stay first in the two loops below.
    std::vector<std::string> whole;  // read then, whole
    for (bool ahead : {false, true}) {
      for (int pieces : {0, 2, 3, 5, 9}) {
        SCOPED_TRACE(std::string(name) + ", " + std::to_string(pieces) + " pieces" + (ahead ? ", read ahead" : "") +
                     ", ids from " + std::to_string(counter));
        drawingFile::ForcePieces(pieces);
        clsJobData doc;
        modDrawing::lngNextDrawnID = counter;
        testsupport::ClearMessages();
        const bool loaded = Load(doc, text, "in.klv", ahead);
        std::vector<std::string> outcome = Outcome(loaded, doc);
        // Outcome says nothing of the settings, so the style is added: a parse in pieces must read
        // the Drawing part as well as the entities.
        outcome.push_back("style " + std::to_string(documentControls::ReadBackSettings().Style));
        if (pieces == 0 && !ahead)
          whole = outcome;
        else
          EXPECT_EQ(outcome, whole);
      }
    }
    }
  }
  // The forced count would otherwise stay in force for the tests that run after this one.
  drawingFile::ForcePieces(-1);
}

// Where a file is cut: at Entity start tags inside the root's first Entities element, from the
// start of its content to its last end tag; nowhere where the file has not that form.
TEST(FilePieces, CutsFallOnEntityStartTags) {
  const std::string e = "<Entity/>";
  const std::string head = "<Kelvaro><Entities>";
  // The four entities are 9, 9, 15 and 9 characters long. They start at 0, 9, 18 and 33 from the
  // list's content, and the end tag stands at 42.
  const std::string four = head + e + e + "<Entity a='1'/>" + e + "</Entities></Kelvaro>";
  struct Case {
    const char* name;
    std::string text;
    size_t pieces;
    std::vector<size_t> cuts;
  };
  const size_t b = head.size();
  // The cuts include both ends, so n pieces give n + 1 offsets, and an empty list means the file
  // is not cut. For two pieces the middle of the 42 characters is 21, inside the third entity, and
  // the cut comes at the next start tag, 33. Four pieces asked for give three, since no start tag
  // lies between 33 and the end. Entityx, Entity- and Entity:a are other names, so the cut passes
  // over them to 40.
  const std::vector<Case> cases{
      {"two pieces", four, 2, {b, b + 33, b + 42}},
      {"four pieces", four, 4, {b, b + 18, b + 33, b + 42}},
      {"more pieces than entities", four, 9, {b, b + 9, b + 18, b + 33, b + 42}},
      {"one piece", four, 1, {}},
      {"names that only begin so", head + e + "<Entityx/><Entity-/><Entity:a/>" + e + "</Entities></Kelvaro>", 2,
       {b, b + 40, b + 49}},
      {"no entities", head + "</Entities></Kelvaro>", 2, {}},
      {"empty list", "<Kelvaro><Entities/></Kelvaro>", 2, {}},
      {"no end tag", head + e + e + e, 2, {}},
      {"root with attributes", "<Kelvaro Version=\"1.0\"><Entities>" + e + e + "</Entities></Kelvaro>", 2,
       {33, 42, 51}},
      {"byte order mark", "\xEF\xBB\xBF" + four, 2, {}},
      {"declaration first", "<?xml version=\"1.0\"?>" + four, 2, {}},
      {"another root", "<Kelvarox><Entities>" + e + e + "</Entities></Kelvarox>", 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(drawingFile::FindCuts(c.text, c.pieces), c.cuts);
  }
}

// Pieces parse where each holds whole elements and the start tag found is the root's own;
// otherwise the parse in pieces gives up, for the whole parse to tell what is wrong.
TEST(FilePieces, PiecesParseOnlyWhereTheCutsHoldWholeElements) {
  const std::string e = "<Entity EntityType=\"3003\"/>";
  const std::string tail = "</Entities></Kelvaro>";
  struct Case {
    const char* name;
    std::string text;
    bool parsed;
  };
  // FindCuts goes by the text alone, so it finds cuts in each of these, also where a tag stands in
  // a comment or the cuts part a symbol from its content. ParsePieces has to notice that. White
  // space at the end of a piece is allowed, other text is not.
  const std::vector<Case> cases{
      {"plain", "<Kelvaro><Entities>" + e + e + e + e + tail, true},
      {"start tag in a comment", "<Kelvaro><!-- <Entities> --><Entities>" + e + e + e + e + tail, false},
      {"start tag in a setting", "<Kelvaro><Drawing><Entities>" + e + e + "</Entities></Drawing></Kelvaro>", false},
      {"end tag in a comment", "<Kelvaro><Entities>" + e + e + e + e + "</Entities><!-- </Entities> --></Kelvaro>",
       false},
      {"cut inside a symbol",
       "<Kelvaro><Entities><Entity EntityType=\"3009\"><Entities>" + e + e + e + e + "</Entities></Entity>" + tail,
       false},
      {"declaration in a piece", "<Kelvaro><Entities>" + e + e + "<?xml version=\"1.0\"?>" + e + e + tail, false},
      {"blanks ending the pieces", "<Kelvaro><Entities>\n" + e + "\n" + e + "\n" + e + "\n" + e + "\n" + tail, true},
      {"text ending a piece", "<Kelvaro><Entities>" + e + e + e + e + "x" + tail, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, because c is const and ParsePieces is handed a buffer it may write to. It is
    // declared ahead of file, so it outlives the parsed tree.
    std::string bytes = c.text;
    const std::vector<size_t> cuts = drawingFile::FindCuts(bytes, 4);
    // Without cuts the case would say nothing of ParsePieces, so an empty result ends the test
    // here.
    ASSERT_FALSE(cuts.empty());
    drawingFile::PiecedFile file;
    const bool parsed = drawingFile::ParsePieces(bytes.data(), bytes.size(), cuts, 0, file);
    EXPECT_EQ(parsed, c.parsed);
    if (parsed) {
      EXPECT_STREQ(file.content.list.name(), "Entities");
      // Counts elements only, over the pieces together: four entities must come out however they
      // are shared out, and blanks left at the end of a piece do not count.
      size_t items = 0;
      for (pugi::xml_node piece : file.content.pieces)
        for (pugi::xml_node n : piece.children()) items += n.type() == pugi::node_element ? 1 : 0;
      EXPECT_EQ(items, 4u);
    }
  }
}

TEST_F(DrawingFile, MissingAndNonRegularFilesAreRefused) {
  clsJobData doc;
  // First a path where nothing is, then a folder. Both are refused with one message each, in this
  // order, and the messages differ.
  doc.Filename(Path("none.klv"));
  EXPECT_FALSE(doc.LoadJob());
  doc.Filename(folder_);
  EXPECT_FALSE(doc.LoadJob());
  ASSERT_EQ(testsupport::Messages().size(), 2u);
  EXPECT_NE(testsupport::Messages()[0].prompt.find("clsJobData:LoadJob: File not found"), std::string::npos);
  EXPECT_NE(testsupport::Messages()[1].prompt.find("not a regular file"), std::string::npos);
}

// A large file's count is shared by threads, each scanning a run from a '<'; wherever the runs
// begin (inside comments, character data, attribute values or tags), a text of many copies of
// a unit needs as many times what the unit needs, and a text that is all one open comment or
// value needs nothing more than its first tag.
TEST(DrawingFileCount, ASharedCountGivesTheOneScansCount) {
  // Each unit is complete: it leaves no tag, comment or value open, so the need of a long text is
  // the sum over its copies. The long ones make a run likely to begin deep inside a tag, a value
  // or a comment, where every '<' met at first is only content.
  const std::vector<std::pair<const char*, std::string>> units{
      {"entities", "<Entity EntityType=\"3003\" Point1_x=\"1.5\"/>"},
      {"comments", "<!-- <Entity a='1'/> < -- <b> --><Entity a='<Entity b=\"x\">'/><c>t</c>"},
      {"character data", "<![CDATA[<Entity x='1'/> <d> > ]]><e f=\"<g h='>'\" i='<!--'/>"},
      {"long tags", "<Entity " + std::string(3000, ' ') + "a=\"" + std::string(5000, '<') + "\"/>"},
      {"long comment", "<!--" + std::string(300000, '<') + "--><a b='1'/>"},
  };
  for (const auto& [name, unit] : units) {
    SCOPED_TRACE(name);
    // Enough copies to pass 24 MB, so that the count is shared out. The first unit is 42
    // characters long, which gives 599187 copies.
    const size_t copies = (size_t(24) << 20) / unit.size() + 1;
    std::string text;
    text.reserve(copies * unit.size());
    for (size_t i = 0; i < copies; ++i) text += unit;
    EXPECT_EQ(drawingFile::ReadingNeeds(text), copies * drawingFile::ReadingNeeds(unit));
  }
  // Each filler holds tags and the closing marks of the other kinds but never that of its own
  // opening, also not where two copies meet. A thread that begins inside must learn that the text
  // before it was still open and count none of these tags.
  const std::vector<std::pair<std::string, std::string>> opened{
      {"<!--", "<Entity a='1' b=\"2\"/> ]]> <!-- -"},
      {"<![CDATA[", "<Entity a='1' b=\"2\"/> --> <![CDATA[ ]"},
      {"<a b='", "<Entity a=\"1\"/> --> ]]> <!-- <![CDATA["},
      {"<a b=\"", "<Entity a='1'/> --> ]]> <!-- <![CDATA["},
  };
  for (const auto& [open, filler] : opened) {
    SCOPED_TRACE(open);
    std::string text = open;
    while (text.size() < (size_t(24) << 20)) text += filler;
    // Only the unfinished tag or mark at the start may count, so 24 MB must need no more than the
    // few characters of open.
    EXPECT_EQ(drawingFile::ReadingNeeds(text), drawingFile::ReadingNeeds(open));
  }
}

// A file that would need more memory than the machine has is refused before it is parsed:
// the child that opens it stays small, and the drawing is unchanged.
TEST_F(DrawingFile, FileNeedingMoreMemoryThanAvailableIsRefusedBeforeParsing) {
  std::string entities;
  for (int i = 0; i < 100000; ++i) entities += "<Entity EntityType=\"3003\"/>";
  const std::string file = FileWith("", entities);
  const uint64_t need = drawingFile::ReadingNeeds(file);
  // A wide band and not an exact figure: the estimate must cover at least the entity objects
  // themselves, yet stay below 2000 bytes for each, or drawings that fit would be refused.
  EXPECT_GT(need, 100000 * sizeof(clsDrgEntity));
  EXPECT_LT(need, 100000 * uint64_t{2000});
  // Empty elements cost their node each; text, comments and end tags count nothing.
  EXPECT_EQ(drawingFile::ReadingNeeds("<a><b/><c x='>' y=\"=\"/><!-- <d/> --><![CDATA[<e/>]]></a>"), 3 * 64 + 2 * 40);

  WriteFile(Path("big.klv"), file);
  // The child sets its own memory figure and measures its own peak, and neither reaches this
  // process. A test assertion in the child would not be seen here, so its result comes back as the
  // exit code.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The 20 MB the message has to name. The need of this file lies above it, so the load must be
    // refused.
    platform::SetAvailableMemoryForTests(20u << 20);
    clsJobData doc;
    auto kept = std::make_shared<clsDrgEntity>();
    doc.colDrgEntitys.Add(kept, kept->Key());
    testsupport::ClearMessages();
    rusage before{};
    // ru_maxrss is the highest memory use so far, in kilobytes on Linux, and never goes down. The
    // difference between the two readings is thus what the load added to the peak.
    getrusage(RUSAGE_SELF, &before);
    doc.Filename(Path("big.klv"));
    const bool loaded = doc.LoadJob();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const auto& m = testsupport::Messages();
    const bool told = m.size() == 1 && m[0].prompt.rfind("clsJobData:LoadJob: Not enough memory to open this "
                                                          "drawing: reading it needs about ", 0) == 0 &&
                      m[0].prompt.find(", and 20 MB are available") != std::string::npos;
    // The file is about 2.7 MB, so the bound is about 16.5 MB: room for holding the bytes and some
    // overhead, but under the 20 MB that the parsed drawing alone would pass.
    const bool small = (after.ru_maxrss - before.ru_maxrss) * 1024 < 3 * static_cast<long>(file.size()) + (8 << 20);
    // Gives 0 only if the load failed, the message was right, the peak stayed low and the one
    // entity is still there. _exit ends the child at once, so it neither goes on to the remaining
    // tests nor runs the exit handlers it shares with its parent.
    _exit(!loaded && told && small && doc.colDrgEntitys.Count() == 1 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code, so this is asked before the code is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  // With the memory there, the same file opens.
  platform::SetAvailableMemoryForTests(need + 1);
  clsJobData doc;
  doc.Filename(Path("big.klv"));
  EXPECT_TRUE(doc.LoadJob());
  // Put back before the checks below, so that the pretended figure does not hold for later tests.
  platform::SetAvailableMemoryForTests(0);
  EXPECT_EQ(doc.colDrgEntitys.Count(), 100000);
  EXPECT_TRUE(testsupport::Messages().empty());
}

}  // namespace
