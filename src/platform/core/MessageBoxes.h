#pragma once

#include <QPoint>
#include <QString>

#include <optional>

namespace varoziz {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesCancel };

// Everything the program asks or tells the person in a message box goes through one request,
// so tests can read the exact text and answer it.
struct MessageRequest {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    QString checkBoxText; // a check box under the text when not empty
    bool checkBoxChecked = false;
    // Where the box's top-left corner goes on the screen; centred over the active window when
    // not given.
    std::optional<QPoint> topLeft;
};

struct MessageAnswer {
    bool accepted = true; // OK or Yes
    bool checked = false; // state of the check box when the box closed
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MessageAnswer show(const MessageRequest& request) = 0;

    void information(const QString& text, const QString& caption = QStringLiteral("Varoziz")) {
        show({caption, text, MessageIcon::Information, MessageButtons::Ok, {}, false, {}});
    }
    void error(const QString& text, const QString& caption = QStringLiteral("Error")) {
        show({caption, text, MessageIcon::Error, MessageButtons::Ok, {}, false, {}});
    }
    // A plain message with an OK button and no icon.
    void plain(const QString& text, const QString& caption = QStringLiteral("Varoziz")) {
        show({caption, text, MessageIcon::None, MessageButtons::Ok, {}, false, {}});
    }
    // A question with Yes and Cancel; true for Yes.
    bool confirm(const QString& text, const QString& caption = QStringLiteral("Confirm")) {
        return show(
                   {caption, text, MessageIcon::Question, MessageButtons::YesCancel, {}, false, {}})
            .accepted;
    }
};

} // namespace varoziz
