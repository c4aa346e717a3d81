#include "platform/core/LanguageCode.h"

#include <QRegularExpression>

namespace varoziz {

bool isLanguageCode(const QString& text) {
    static const QRegularExpression code(QStringLiteral("^[a-z]{2,3}(_[A-Z]{2})?$"));
    return code.match(text).hasMatch();
}

} // namespace varoziz
