#include "shell/WebLinks.h"

#include "platform/core/MessageBoxes.h"

#include <QDesktopServices>

namespace varoziz {

WebLinks::WebLinks(MessageBoxes& messages, UrlOpener opener)
    : m_messages(messages)
    , m_opener(opener ? std::move(opener)
                      : UrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); })) {
}

void WebLinks::Gotowebsite1Click() {
    askAndOpen(QStringLiteral("Go to the Varoziz Website?"), WebsiteUrl);
}

void WebLinks::Buy1Click() {
    askAndOpen(QStringLiteral("Go to the Internet Ordering Page?"), OrderUrl);
}

void WebLinks::askAndOpen(const QString& question, const QUrl& url) {
    if (!m_messages.confirm(question))
        return;
    if (!m_opener(url))
        m_messages.error(QStringLiteral("Unable to open browser"));
}

} // namespace varoziz
