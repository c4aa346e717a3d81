#pragma once

#include <QDialog>
#include <QStringList>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace varoziz {

// The About box: the program's name, version and a few lines about it. Always in English.
class TAboutForm final : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* mainWindow);

    // The About texts, numbered as the lines refer to them (103 to 107).
    static QString aboutText(int number);
    // The lines of Memo1, in order.
    static QStringList aboutLines();

    void setVisible(bool visible) override;

    QFrame* Panel1 = nullptr;
    QLabel* Img1 = nullptr;
    QLabel* lbTitle = nullptr;
    QPushButton* btOK = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

public Q_SLOTS:
    void btOKClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();

    QWidget* m_mainWindow = nullptr;
    bool m_placed = false;
};

} // namespace varoziz
