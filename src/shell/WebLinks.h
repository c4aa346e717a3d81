#pragma once

#include <QUrl>

#include <functional>

namespace varoziz {

class MessageBoxes;

// "Go to website" and "Buy": each asks first, then opens its address in the default browser.
class WebLinks final {
public:
    // Opens an address; false when no browser could be started.
    using UrlOpener = std::function<bool(const QUrl&)>;

    static inline const QUrl WebsiteUrl{QStringLiteral("https://varoziz.example.org/")};
    static inline const QUrl OrderUrl{QStringLiteral("https://varoziz.example.org/order")};

    // Without an opener, the desktop's default handler is used.
    explicit WebLinks(MessageBoxes& messages, UrlOpener opener = {});

    void Gotowebsite1Click();
    void Buy1Click();

private:
    void askAndOpen(const QString& question, const QUrl& url);

    MessageBoxes& m_messages;
    UrlOpener m_opener;
};

} // namespace varoziz
