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

    struct Addresses {
        QUrl website;
        // Empty for a build that is not sold: Buy is then not offered at all.
        QUrl order;
    };
    // The addresses the program was built with (the build's VAROZIZ_WEBSITE_URL and
    // VAROZIZ_ORDER_URL settings).
    static Addresses builtIn();

    // Without an opener, the desktop's browser is used.
    explicit WebLinks(MessageBoxes& messages, Addresses addresses = builtIn(),
                      UrlOpener opener = {});

    const Addresses& addresses() const { return m_addresses; }

    void Gotowebsite1Click();
    void Buy1Click();

private:
    void askAndOpen(const QString& question, const QUrl& url);

    MessageBoxes& m_messages;
    Addresses m_addresses;
    UrlOpener m_opener;
};

} // namespace varoziz
