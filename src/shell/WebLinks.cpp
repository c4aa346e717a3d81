/*
 * Each click asks its question through MessageBoxes first, and only a confirmed question reaches
 * the opener; an opener that returns false is reported as an error.
 */
#include "shell/WebLinks.h"

#include "platform/core/MessageBoxes.h"
#include "platform/gui/BrowserLauncher.h"

namespace varoziz {

WebLinks::Addresses WebLinks::builtIn() {
    return {QUrl(QStringLiteral(VAROZIZ_WEBSITE_URL)), QUrl(QStringLiteral(VAROZIZ_ORDER_URL))};
}

WebLinks::WebLinks(MessageBoxes& messages, Addresses addresses, UrlOpener opener)
    : m_messages(messages)
    , m_addresses(std::move(addresses))
    , m_opener(opener ? std::move(opener)
                      : UrlOpener([](const QUrl& url) { return openInBrowser(url); })) {}

void WebLinks::Gotowebsite1Click() {
    askAndOpen(QStringLiteral("Go to the Varoziz Website?"), m_addresses.website);
}

void WebLinks::Buy1Click() {
    // Without an order address, nothing is asked.
    if (m_addresses.order.isEmpty())
        return;
    askAndOpen(QStringLiteral("Go to the Internet Ordering Page?"), m_addresses.order);
}

void WebLinks::askAndOpen(const QString& question, const QUrl& url) {
    if (!m_messages.confirm(question))
        return;
    if (!m_opener(url))
        m_messages.error(QStringLiteral("Unable to open browser"));
}

} // namespace varoziz
