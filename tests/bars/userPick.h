#pragma once
// The user's pick of a row (counted from 1) in a picker: the list opened with its arrow, the
// row clicked.
#include <QTest>
#include <QToolButton>

#include "bars/PickerBase.h"
#include "platform/forms.h"

namespace testsupport {

inline void UserPicks(PickerBase& picker, int row) {
  QTest::mouseClick(picker.ArrowButton(), Qt::LeftButton);
  const long y = PickerBase::kClosedHeight + PickerBase::kRowHeight * (row - 1) + PickerBase::kRowHeight / 2;
  QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(picker.width() / 2, forms::TwipsToPixels(y)));
}

}  // namespace testsupport
