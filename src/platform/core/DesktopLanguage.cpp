#include "platform/core/DesktopLanguage.h"

#include <QtGlobal>

namespace varoziz {
namespace {

// "es_MX.UTF-8@euro" speaks "es".
QString languageOf(const QString& locale) {
    return locale.section(QLatin1Char('.'), 0, 0)
        .section(QLatin1Char('@'), 0, 0)
        .section(QLatin1Char('_'), 0, 0);
}

} // namespace

QString desktopLanguage(const QStringList& available) {
    QString messages;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = qEnvironmentVariable(variable);
        if (!messages.isEmpty())
            break;
    }
    QStringList candidates;
    // The C library reads LANGUAGE only when messages are not in the plain C locale; the
    // program sets up its catalogues so that it does, so a LANGUAGE set counts either way.
    for (const QString& entry : qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':')))
        if (!entry.isEmpty())
            candidates.append(entry);
    candidates.append(messages);
    for (const QString& candidate : candidates) {
        const QString language = languageOf(candidate);
        if (language == QStringLiteral("en"))
            return language;
        if (available.contains(language))
            return language;
    }
    return QStringLiteral("en");
}

} // namespace varoziz
