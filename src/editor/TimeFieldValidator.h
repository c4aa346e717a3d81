#pragma once

#include <QValidator>

namespace varoziz {

// Digits only, at most two. The hour and minute boxes turn a single digit into two at once
// ("7" becomes "07"), so a second digit typed after it would make three: the leading zero is
// dropped instead, and typing "1" then "2" gives "12".
class TimeFieldValidator final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace varoziz
