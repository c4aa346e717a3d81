// Core tests run on gtest's own main; this makes an unexpected Qt warning fail them too.
#include "support/QtWarnings.h"

namespace {

class QtWarningsFail final : public ::testing::Environment {
public:
    void SetUp() override { varoziz::test::failOnQtWarnings(); }
};

[[maybe_unused]] ::testing::Environment* const installed =
    ::testing::AddGlobalTestEnvironment(new QtWarningsFail);

} // namespace
