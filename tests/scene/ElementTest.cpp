// Element state: clamping, and what counts as a change worth redrawing.
#include <gtest/gtest.h>

#include <climits>

#include "Harness.h"
#include "TestForm.h"

namespace testing_support {
namespace {

struct ClampCase {
  int set;
  int gauge;     // a 0..100 gauge
  int progress;  // a 0..60 progress bar
};
void PrintTo(const ClampCase& c, std::ostream* os) {
  *os << "set " << c.set;
}

class ClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampTest, ValuesAreClampedToTheRange) {
  Harness<TestForm> h;
  auto& gauge = h.form.add<scene::BarGauge>("Gauge1", scene::Rect{480, 8, 153, 17}, true);
  auto& bar = h.form.add<scene::ProgressBar>("ProgressBar1", scene::Rect{648, 168, 73, 17}, 0, 60);
  gauge.setValue(GetParam().set);
  bar.setPosition(GetParam().set);
  EXPECT_EQ(gauge.value(), GetParam().gauge);
  EXPECT_EQ(bar.position(), GetParam().progress);
}

INSTANTIATE_TEST_SUITE_P(Values, ClampTest,
                         ::testing::Values(ClampCase{INT_MIN, 0, 0}, ClampCase{-1, 0, 0},
                                           ClampCase{0, 0, 0}, ClampCase{59, 59, 59},
                                           ClampCase{61, 61, 60}, ClampCase{100, 100, 60},
                                           ClampCase{101, 100, 60}, ClampCase{INT_MAX, 100, 60}));

TEST(ElementTest, ChangesAskForARedrawAndNoChangeDoesNot) {
  Harness<TestForm> h;
  auto& image = h.form.add<scene::PictureElement>("Image1", scene::Rect{0, 0, 10, 10}, true);
  auto& label = h.form.add<scene::TextLabel>("Label1", 0, 0, "SPACE", scene::Font{}, 0u, 0u, true);
  h.form.takeChanged();

  image.setLeft(0);
  label.setCaption("SPACE");
  image.show();
  EXPECT_FALSE(h.form.takeChanged());

  image.setTop(5);
  EXPECT_TRUE(h.form.takeChanged());
  label.setCaption(" ");
  EXPECT_TRUE(h.form.takeChanged());
  // The same picture again is still a new picture: it is redrawn.
  image.setPicture(image.picture());
  EXPECT_TRUE(h.form.takeChanged());
}

}  // namespace
}  // namespace testing_support
