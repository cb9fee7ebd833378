/*
 * Turns each drawing call into a comparable record: the overrides hand their arguments, in
 * declaration order, to one variadic logger, which splits them into numbers and strings, formats a
 * line, stores the entry and then runs the test's hook. The base class is a template parameter, so
 * the same protocol overrides serve both a plain target and one with rubber-band members, which
 * the derived class at the end adds. Extents are in-out references; they are recorded as they came
 * in, and only DrawText can write to them. Tests set the hook or the text extents before drawing
 * and read the entries afterwards.
 */
#pragma once
// A drawing target for tests: logs every member called on it with its arguments and
// draws nothing. Each call keeps its numeric arguments in order (integers and doubles as
// doubles, booleans as 0 or 1, the extents with the values passed in, array arguments
// element by element), its text arguments in order, and a readable line such as
//   DrawLineNoExtents(5, 7, 0, 2, 0, 0, 10, 0)
//   DrawDynamicText(50, 22, "Arial", 2.5, 400, 0, 2.5, 0, 1, 0, "100.00")
// Dimension members are logged like the rest; no builder runs behind them.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "draw/DrawingTarget.h"

namespace testsupport {

// The protocol members; Base is DrawingTarget (a target without rubber-band forms, as the
// print and metafile controls are) or DynamicDrawingTarget.
template <class Base>
class BasicRecordingTarget : public Base {
 public:
  // An argument's index counts only its own kind: a string between two numbers takes no slot in
  // numbers. Numbers keep the full double while text is rounded for printing, so exact checks
  // belong on numbers.
  struct Call {
    std::string name;
    std::vector<double> numbers;
    std::vector<std::string> strings;
    std::string text;
  };

  // When set, DrawText writes these four values (left, right, bottom, top) into its extents,
  // as the canvas writes the caption's box; otherwise the extents are left as passed.
  std::optional<std::array<double, 4>> textExtents;
  // Runs after each call is logged; a test may throw from it to fail a member.
  std::function<void(const Call&)> onCall;

  // Refers to the live list, so later drawing calls show up in it and may move its entries in
  // memory. Copy it to compare two runs.
  const std::vector<Call>& calls() const { return calls_; }
  // Drops the entries but leaves textExtents and onCall set, so one target can record several
  // steps under the same setup.
  void clear() { calls_.clear(); }
  // The NoExtents and Cursor forms log under their own names, so the names alone show which form
  // was called and in what order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Call& c : calls_) out.push_back(c.name);
    return out;
  }
  // Lines carry 12 significant digits, so smaller differences vanish here: 0.1 + 0.2 reads 0.3.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Call& c : calls_) out.push_back(c.text);
    return out;
  }

  void CreateLayerTable(int16_t intNum, const std::vector<uint8_t>& varLayers) override {
    // The vector is flattened after intNum: 3 with {1, 0, 1} gives CreateLayerTable(3, 1, 0, 1).
    // The two are not checked against each other.
    Log("CreateLayerTable", intNum, varLayers);
  }
  void SetExtents(double MinX, double MinY, double MaxX, double MaxY) override {
    // The order is min x, min y, max x, max y, unlike the left, right, bottom, top order of the
    // extents that end the drawing members' entries.
    Log("SetExtents", MinX, MinY, MaxX, MaxY);
  }

  void DrawLine(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                double dblStartX, double dblStartY, double dblEndX, double dblEndY, double& l,
                double& r, double& b, double& t) override {
    // Coordinates sit at numbers 4 to 7 and the incoming extents at 8 to 11. Nothing is written
    // back, so the caller's extents keep the values they had.
    Log("DrawLine", lngEntID, intColour, intLineStyle, intLayer, dblStartX, dblStartY, dblEndX,
        dblEndY, l, r, b, t);
  }
  void DrawLineNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                         double dblStartX, double dblStartY, double dblEndX, double dblEndY) override {
    // These are the first eight numbers of a DrawLine entry, so a check on coordinates can use the
    // same indexes for both forms.
    Log("DrawLineNoExtents", lngEntID, intColour, intLineStyle, intLayer, dblStartX, dblStartY,
        dblEndX, dblEndY);
  }

  void DrawArc(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
               double cx, double cy, double sx, double sy, double ex, double ey, double& l,
               double& r, double& b, double& t) override {
    // The three points take numbers 4 to 9 and the extents 10 to 13. No sweep is worked out: the
    // points are kept as given, even if start and end coincide.
    Log("DrawArc", lngEntID, intColour, intLineStyle, intLayer, cx, cy, sx, sy, ex, ey, l, r, b, t);
  }
  void DrawArcNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                        double cx, double cy, double sx, double sy, double ex, double ey) override {
    // Stops at number 9, the y of the end point, which makes the entry four numbers shorter than
    // DrawArc's.
    Log("DrawArcNoExtents", lngEntID, intColour, intLineStyle, intLayer, cx, cy, sx, sy, ex, ey);
  }

  void DrawEllipse(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                   double cx, double cy, double sx, double sy, double ex, double ey, double mx,
                   double my, double nx, double ny, double& l, double& r, double& b,
                   double& t) override {
    // Five points follow the four leading values and fill numbers 4 to 13, so the extents start at
    // 14 here, not at 10 as for an arc.
    Log("DrawEllipse", lngEntID, intColour, intLineStyle, intLayer, cx, cy, sx, sy, ex, ey, mx, my,
        nx, ny, l, r, b, t);
  }
  void DrawEllipseNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle,
                            int16_t intLayer, double cx, double cy, double sx, double sy,
                            double ex, double ey, double mx, double my, double nx,
                            double ny) override {
    // Ends with ny at number 13; the indexes before it match DrawEllipse.
    Log("DrawEllipseNoExtents", lngEntID, intColour, intLineStyle, intLayer, cx, cy, sx, sy, ex, ey,
        mx, my, nx, ny);
  }

  void DrawText(int32_t lngEntID, int16_t intColour, int16_t intLayer, double x, double y,
                const std::string& mFontName, double mFontSize, int32_t mFontWeight,
                uint8_t mFontItalic, double mFontWidth, double dblRotation, int16_t intJustX,
                int16_t intJustY, const std::string& mCaption, double& l, double& r, double& b,
                double& t) override {
    // This has to come before the assignments below: the references are read now, so the entry
    // shows what the caller passed and not the box being returned. If onCall throws, the extents
    // stay untouched too. The font and the caption go to strings 0 and 1, leaving x and y at
    // numbers 3 and 4 and the extents at 12 to 15.
    Log("DrawText", lngEntID, intColour, intLayer, x, y, mFontName, mFontSize, mFontWeight,
        mFontItalic, mFontWidth, dblRotation, intJustX, intJustY, mCaption, l, r, b, t);
    // The four values replace the caller's and are not merged with a box already there. With {0,
    // 20, 0, 5} the caller gets l = 0, r = 20, b = 0 and t = 5, whatever the caption or the
    // position.
    if (textExtents) {
      l = (*textExtents)[0];
      r = (*textExtents)[1];
      b = (*textExtents)[2];
      t = (*textExtents)[3];
    }
  }
  void DrawTextNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLayer, double x, double y,
                         const std::string& mFontName, double mFontSize, int32_t mFontWeight,
                         uint8_t mFontItalic, double mFontWidth, double dblRotation,
                         int16_t intJustX, int16_t intJustY, const std::string& mCaption) override {
    // textExtents has no effect here, as there are no references to fill. The entry ends with the
    // caption as string 1 and intJustY as number 11.
    Log("DrawTextNoExtents", lngEntID, intColour, intLayer, x, y, mFontName, mFontSize, mFontWeight,
        mFontItalic, mFontWidth, dblRotation, intJustX, intJustY, mCaption);
  }

  void DrawLinearDimension(int32_t lngEntID, int16_t intLayer, double sx, double sy, double ex,
                           double ey, double dx, double dy, double angle, bool show1, bool show2,
                           double off, double ext, double termLen, double textOff, double textHgt,
                           int16_t textCol, int16_t lineCol, const std::string& font, double round,
                           int32_t termType, const std::string& prefix, const std::string& override_,
                           const std::string& suffix, bool arrow1, bool arrow2, bool text,
                           double& l, double& r, double& b, double& t) override {
    // Font, prefix, override and suffix drop out of the run of numbers and become strings 0 to 3.
    // That puts round at number 18, right after lineCol at 17, the three closing flags at 20 to 22
    // and the extents at 23 to 26.
    Log("DrawLinearDimension", lngEntID, intLayer, sx, sy, ex, ey, dx, dy, angle, show1, show2, off,
        ext, termLen, textOff, textHgt, textCol, lineCol, font, round, termType, prefix, override_,
        suffix, arrow1, arrow2, text, l, r, b, t);
  }
  void DrawLinearDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double sx, double sy,
                                    double ex, double ey, double dx, double dy, double angle,
                                    bool show1, bool show2, double off, double ext, double termLen,
                                    double textOff, double textHgt, int16_t textCol,
                                    int16_t lineCol, const std::string& font, double round,
                                    int32_t termType, const std::string& prefix,
                                    const std::string& override_, const std::string& suffix,
                                    bool arrow1, bool arrow2, bool text) override {
    // Indexes match DrawLinearDimension up to the text flag at 22, where this entry ends.
    Log("DrawLinearDimensionNoExtents", lngEntID, intLayer, sx, sy, ex, ey, dx, dy, angle, show1,
        show2, off, ext, termLen, textOff, textHgt, textCol, lineCol, font, round, termType, prefix,
        override_, suffix, arrow1, arrow2, text);
  }

  void DrawRadialDimension(int32_t lngEntID, int16_t intLayer, double cx, double cy, double sx,
                           double sy, double ex, double ey, double dx, double dy, double off,
                           double ext, double termLen, double textOff, double textHgt,
                           int16_t textCol, int16_t lineCol, const std::string& font, double round,
                           int32_t termType, const std::string& prefix, const std::string& override_,
                           const std::string& suffix, double& l, double& r, double& b,
                           double& t) override {
    // There is no angle and there are no show flags, so off is already number 10 and round number
    // 17; the extents take 19 to 22. Indexes from the linear form do not carry over past number 7.
    Log("DrawRadialDimension", lngEntID, intLayer, cx, cy, sx, sy, ex, ey, dx, dy, off, ext, termLen,
        textOff, textHgt, textCol, lineCol, font, round, termType, prefix, override_, suffix, l, r, b,
        t);
  }
  void DrawRadialDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double cx, double cy,
                                    double sx, double sy, double ex, double ey, double dx,
                                    double dy, double off, double ext, double termLen,
                                    double textOff, double textHgt, int16_t textCol,
                                    int16_t lineCol, const std::string& font, double round,
                                    int32_t termType, const std::string& prefix,
                                    const std::string& override_,
                                    const std::string& suffix) override {
    // Ends with termType at number 18. The suffix, though last in the readable line, is string 3.
    Log("DrawRadialDimensionNoExtents", lngEntID, intLayer, cx, cy, sx, sy, ex, ey, dx, dy, off, ext,
        termLen, textOff, textHgt, textCol, lineCol, font, round, termType, prefix, override_, suffix);
  }

  void DrawDiameterDimension(int32_t lngEntID, int16_t intLayer, double cx, double cy, double sx,
                             double sy, double dx, double dy, double ext, double termLen,
                             double textOff, double textHgt, int16_t textCol, int16_t lineCol,
                             const std::string& font, double round, int32_t termType,
                             const std::string& prefix, const std::string& override_,
                             const std::string& suffix, double& l, double& r, double& b,
                             double& t) override {
    // One point fewer than the radial form and no off value: ext is number 8, round 14 and the
    // extents 16 to 19. The strings keep the same order as in the other dimensions.
    Log("DrawDiameterDimension", lngEntID, intLayer, cx, cy, sx, sy, dx, dy, ext, termLen, textOff,
        textHgt, textCol, lineCol, font, round, termType, prefix, override_, suffix, l, r, b, t);
  }
  void DrawDiameterDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double cx, double cy,
                                      double sx, double sy, double dx, double dy, double ext,
                                      double termLen, double textOff, double textHgt,
                                      int16_t textCol, int16_t lineCol, const std::string& font,
                                      double round, int32_t termType, const std::string& prefix,
                                      const std::string& override_,
                                      const std::string& suffix) override {
    // Ends with termType at number 15, the shortest of the NoExtents dimension entries.
    Log("DrawDiameterDimensionNoExtents", lngEntID, intLayer, cx, cy, sx, sy, dx, dy, ext, termLen,
        textOff, textHgt, textCol, lineCol, font, round, termType, prefix, override_, suffix);
  }

  void DrawAngularDimension(int32_t lngEntID, int16_t intLayer, double cx, double cy, double sx,
                            double sy, double ex, double ey, double dx, double dy, bool show1,
                            bool show2, double off, double ext, double termLen, double textOff,
                            double textHgt, int16_t textCol, int16_t lineCol,
                            const std::string& font, double round, int32_t termType,
                            const std::string& prefix, const std::string& override_,
                            const std::string& suffix, double& l, double& r, double& b,
                            double& t) override {
    // Starts like the radial layout up to dy at number 9, then the show flags at 10 and 11 push
    // off to 12, round to 19 and the extents to 21 to 24.
    Log("DrawAngularDimension", lngEntID, intLayer, cx, cy, sx, sy, ex, ey, dx, dy, show1, show2, off,
        ext, termLen, textOff, textHgt, textCol, lineCol, font, round, termType, prefix, override_,
        suffix, l, r, b, t);
  }
  void DrawAngularDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double cx, double cy,
                                     double sx, double sy, double ex, double ey, double dx,
                                     double dy, bool show1, bool show2, double off, double ext,
                                     double termLen, double textOff, double textHgt,
                                     int16_t textCol, int16_t lineCol, const std::string& font,
                                     double round, int32_t termType, const std::string& prefix,
                                     const std::string& override_,
                                     const std::string& suffix) override {
    // Ends with termType at number 20; the show flags are stored as 0 or 1 at 10 and 11.
    Log("DrawAngularDimensionNoExtents", lngEntID, intLayer, cx, cy, sx, sy, ex, ey, dx, dy, show1,
        show2, off, ext, termLen, textOff, textHgt, textCol, lineCol, font, round, termType, prefix,
        override_, suffix);
  }

  void DrawSolid(int32_t lngEntID, int16_t intColour, int16_t intLayer,
                 const std::vector<double>& pntArray) override {
    // The array starts at number 3, so its length is the size of numbers less three: six
    // coordinates give nine numbers. An empty array leaves just the three leading values.
    Log("DrawSolid", lngEntID, intColour, intLayer, pntArray);
  }
  void DrawImage(int32_t lngEntID, int16_t intLayer, double dblX, double dblY, double dblWidth,
                 double dblHeight, const std::string& strFilename) override {
    // The filename is only stored, as string 0, and no file is opened, so a test may name one that
    // does not exist.
    Log("DrawImage", lngEntID, intLayer, dblX, dblY, dblWidth, dblHeight, strFilename);
  }

 protected:
  // Collects one entry while Log feeds it the arguments. Each Log call makes its own, so the
  // separator state and the stream's formatting never leak from one entry to the next.
  struct Builder {
    Call call;
    std::ostringstream line;
    bool first = true;

    // Runs before a value is written, not after, so commas stand between values and no trailing
    // one has to be removed.
    void Separate() {
      if (!first) line << ", ";
      first = false;
    }
    // Quotes inside the value are not escaped, so a caption that contains them can be ambiguous in
    // the line but is exact in strings. An empty string still prints its quotes and takes a slot,
    // which keeps the indexes of later strings fixed.
    void Add(const std::string& s) {
      Separate();
      line << '"' << s << '"';
      call.strings.push_back(s);
    }
    // Elements go through the same overloads as plain arguments, so the line does not show where
    // an array begins or ends. An empty array adds nothing, not even a comma.
    template <class T>
    void Add(const std::vector<T>& values) {
      for (const T& v : values) Add(v);
    }
    // The constraint limits this overload to integers, floating-point values and bool, so a vector
    // is left to the overload above.
    template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
    void Add(T v) {
      Separate();
      // Converting before streaming matters for uint8_t: mFontItalic or a layer value would
      // otherwise print as a character. An int32_t converts to double exactly, so entity ids can
      // be compared with ==.
      double d = static_cast<double>(v);
      line << d;
      call.numbers.push_back(d);
    }
  };

  // Arguments bind by const reference, so the extents passed as double& are read and cannot be
  // changed here. The fold runs left to right, which is what ties an index to a parameter's
  // position.
  template <class... Args>
  void Log(const char* name, const Args&... args) {
    Builder b;
    b.call.name = name;
    // With the stream's default of 6 digits 1234567 would print as 1.23457e+06; with 12 it prints
    // in full.
    b.line.precision(12);
    (b.Add(args), ...);
    b.call.text = std::string(name) + "(" + b.line.str() + ")";
    // Stored before the hook runs, so a call whose hook throws is still in the log.
    calls_.push_back(b.call);
    // The hook gets a reference into calls_; drawing on this target or clearing it from inside the
    // hook can invalidate that reference.
    if (onCall) onCall(calls_.back());
  }

  std::vector<Call> calls_;
};

// A recording target with the protocol only, like the print and metafile controls.
using RecordingFinalTarget = BasicRecordingTarget<DrawingTarget>;

// A recording target with the canvas's rubber-band forms as well.
class RecordingTarget : public BasicRecordingTarget<DynamicDrawingTarget> {
 public:
  // The rubber-band forms take no entity id, colour, style or layer, so the coordinates start at
  // number 0 and not at 4.
  void DrawDynamicLine(double sx, double sy, double ex, double ey) override {
    Log("DrawDynamicLine", sx, sy, ex, ey);
  }
  // Takes the same arguments as the form above and differs in the logged name alone, as the other
  // Cursor forms do. A test that compares only numbers cannot tell which of the two was called.
  void DrawCursorDynamicLine(double sx, double sy, double ex, double ey) override {
    Log("DrawCursorDynamicLine", sx, sy, ex, ey);
  }
  void DrawDynamicArc(double cx, double cy, double sx, double sy, double ex, double ey) override {
    // Centre, start and end fill numbers 0 to 5, which is DrawArc's order shifted down by four.
    Log("DrawDynamicArc", cx, cy, sx, sy, ex, ey);
  }
  void DrawCursorDynamicArc(double cx, double cy, double sx, double sy, double ex,
                            double ey) override {
    Log("DrawCursorDynamicArc", cx, cy, sx, sy, ex, ey);
  }
  void DrawDynamicEllipse(double cx, double cy, double sx, double sy, double ex, double ey,
                          double mx, double my, double nx, double ny) override {
    // The five points fill numbers 0 to 9, again four lower than in DrawEllipse.
    Log("DrawDynamicEllipse", cx, cy, sx, sy, ex, ey, mx, my, nx, ny);
  }
  void DrawCursorDynamicEllipse(double cx, double cy, double sx, double sy, double ex, double ey,
                                double mx, double my, double nx, double ny) override {
    Log("DrawCursorDynamicEllipse", cx, cy, sx, sy, ex, ey, mx, my, nx, ny);
  }
  void DrawDynamicText(double x, double y, const std::string& mFontName, double mFontSize,
                       int32_t mFontWeight, uint8_t mFontItalic, double mFontWidth,
                       double dblRotation, int16_t intJustX, int16_t intJustY,
                       const std::string& mCaption) override {
    // Without id, colour and layer, x and y are numbers 0 and 1 and the font size is number 2.
    // textExtents is not used, since this form returns no box.
    Log("DrawDynamicText", x, y, mFontName, mFontSize, mFontWeight, mFontItalic, mFontWidth,
        dblRotation, intJustX, intJustY, mCaption);
  }
  void DrawCursorDynamicText(double x, double y, const std::string& mFontName, double mFontSize,
                             int32_t mFontWeight, uint8_t mFontItalic, double mFontWidth,
                             double dblRotation, int16_t intJustX, int16_t intJustY,
                             const std::string& mCaption) override {
    Log("DrawCursorDynamicText", x, y, mFontName, mFontSize, mFontWeight, mFontItalic, mFontWidth,
        dblRotation, intJustX, intJustY, mCaption);
  }

  void DrawDynamicLinearDimension(double sx, double sy, double ex, double ey, double dx, double dy,
                                  double angle, bool show1, bool show2, double off, double ext,
                                  double termLen, double textOff, double textHgt,
                                  const std::string& font, double round, int32_t termType,
                                  const std::string& prefix, const std::string& override_,
                                  const std::string& suffix, bool arrow1, bool arrow2,
                                  bool text) override {
    // Besides the id and layer, the two colours are missing, so the shift against
    // DrawLinearDimension is not uniform: off drops by two, from 11 to 9, but round drops by four,
    // from 18 to 14. The closing flags are numbers 16 to 18.
    Log("DrawDynamicLinearDimension", sx, sy, ex, ey, dx, dy, angle, show1, show2, off, ext, termLen,
        textOff, textHgt, font, round, termType, prefix, override_, suffix, arrow1, arrow2, text);
  }
  void DrawCursorDynamicLinearDimension(double sx, double sy, double ex, double ey, double dx,
                                        double dy, double angle, bool show1, bool show2, double off,
                                        double ext, double termLen, double textOff, double textHgt,
                                        const std::string& font, double round, int32_t termType,
                                        const std::string& prefix, const std::string& override_,
                                        const std::string& suffix, bool arrow1, bool arrow2,
                                        bool text) override {
    Log("DrawCursorDynamicLinearDimension", sx, sy, ex, ey, dx, dy, angle, show1, show2, off, ext,
        termLen, textOff, textHgt, font, round, termType, prefix, override_, suffix, arrow1, arrow2,
        text);
  }
  void DrawDynamicRadialDimension(double cx, double cy, double sx, double sy, double ex, double ey,
                                  double dx, double dy, double off, double ext, double termLen,
                                  double textOff, double textHgt, const std::string& font,
                                  double round, int32_t termType, const std::string& prefix,
                                  const std::string& override_, const std::string& suffix) override {
    // The same two-step shift applies: off is number 8, textHgt 12 and round 13, and the entry's
    // numbers end with termType at 14.
    Log("DrawDynamicRadialDimension", cx, cy, sx, sy, ex, ey, dx, dy, off, ext, termLen, textOff,
        textHgt, font, round, termType, prefix, override_, suffix);
  }
  void DrawCursorDynamicRadialDimension(double cx, double cy, double sx, double sy, double ex,
                                        double ey, double dx, double dy, double off, double ext,
                                        double termLen, double textOff, double textHgt,
                                        const std::string& font, double round, int32_t termType,
                                        const std::string& prefix, const std::string& override_,
                                        const std::string& suffix) override {
    Log("DrawCursorDynamicRadialDimension", cx, cy, sx, sy, ex, ey, dx, dy, off, ext, termLen,
        textOff, textHgt, font, round, termType, prefix, override_, suffix);
  }
  void DrawDynamicDiameterDimension(double cx, double cy, double sx, double sy, double dx,
                                    double dy, double ext, double termLen, double textOff,
                                    double textHgt, const std::string& font, double round,
                                    int32_t termType, const std::string& prefix,
                                    const std::string& override_,
                                    const std::string& suffix) override {
    // With no off value, ext follows dy directly at number 6; round is 10 and termType, the last
    // number, is 11.
    Log("DrawDynamicDiameterDimension", cx, cy, sx, sy, dx, dy, ext, termLen, textOff, textHgt, font,
        round, termType, prefix, override_, suffix);
  }
  void DrawCursorDynamicDiameterDimension(double cx, double cy, double sx, double sy, double dx,
                                          double dy, double ext, double termLen, double textOff,
                                          double textHgt, const std::string& font, double round,
                                          int32_t termType, const std::string& prefix,
                                          const std::string& override_,
                                          const std::string& suffix) override {
    Log("DrawCursorDynamicDiameterDimension", cx, cy, sx, sy, dx, dy, ext, termLen, textOff, textHgt,
        font, round, termType, prefix, override_, suffix);
  }
  void DrawDynamicAngularDimension(double cx, double cy, double sx, double sy, double ex, double ey,
                                   double dx, double dy, bool show1, bool show2, double off,
                                   double ext, double termLen, double textOff, double textHgt,
                                   const std::string& font, double round, int32_t termType,
                                   const std::string& prefix, const std::string& override_,
                                   const std::string& suffix) override {
    // The show flags are numbers 8 and 9, off is 10 and round 15. The strings are still font,
    // prefix, override and suffix at 0 to 3, as in the protocol forms.
    Log("DrawDynamicAngularDimension", cx, cy, sx, sy, ex, ey, dx, dy, show1, show2, off, ext,
        termLen, textOff, textHgt, font, round, termType, prefix, override_, suffix);
  }
  void DrawCursorDynamicAngularDimension(double cx, double cy, double sx, double sy, double ex,
                                         double ey, double dx, double dy, bool show1, bool show2,
                                         double off, double ext, double termLen, double textOff,
                                         double textHgt, const std::string& font, double round,
                                         int32_t termType, const std::string& prefix,
                                         const std::string& override_,
                                         const std::string& suffix) override {
    // Numbers and strings match the form above index for index, so one check can serve both once
    // the name has been tested.
    Log("DrawCursorDynamicAngularDimension", cx, cy, sx, sy, ex, ey, dx, dy, show1, show2, off, ext,
        termLen, textOff, textHgt, font, round, termType, prefix, override_, suffix);
  }
};


}  // namespace testsupport
