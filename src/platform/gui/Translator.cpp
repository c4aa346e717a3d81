#include "platform/gui/Translator.h"

#include "platform/core/LanguageCode.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVariant>

#include <clocale>
#include <cstring>
#include <functional>
#include <libintl.h>
#include <unordered_set>

// glibc counts catalogue changes here; raising it makes every later lookup load the catalogue
// of the language now chosen instead of answering from its cache.
extern "C" int _nl_msg_cat_cntr;

namespace varoziz {
namespace {

constexpr const char* Domain = "default";
// Where item texts remember the text they were designed with, and the text last applied.
constexpr int TextMemoryRole = Qt::UserRole + 0x5654;
constexpr int ToolTipMemoryRole = TextMemoryRole + 1;

QString lookup(const QString& text) {
    // An empty message id would return the catalogue's header.
    if (text.trimmed().isEmpty())
        return text;
    const QByteArray id = text.toUtf8();
    return QString::fromUtf8(dgettext(Domain, id.constData()));
}

// What Qt shows for an action's tooltip when none was set: its text without mnemonics and
// ellipsis. Such a tooltip follows the text and must not be frozen by translating it.
QString strippedActionText(QString text) {
    text.remove(QStringLiteral("..."));
    for (int i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('&'))
            text.remove(i, 1);
    return text.trimmed();
}

// One translatable text of an object, with where its memory lives.
struct TextSlot {
    QString propertyName; // what the ignore rules name
    std::function<QString()> get;
    std::function<void(const QString&)> set;
    std::function<QVariant()> loadMemory;
    std::function<void(const QVariant&)> saveMemory;
};

// Memory is a pair of texts: the designed one and the one applied last.
void translateSlot(const TextSlot& slot) {
    const QString current = slot.get();
    const QStringList memory = slot.loadMemory().toStringList();
    QString designed = current;
    if (memory.size() == 2 && current == memory.at(1))
        designed = memory.at(0);
    const QString translated = lookup(designed);
    if (translated != current)
        slot.set(translated);
    slot.saveMemory(QStringList{designed, translated});
}

TextSlot propertySlot(QObject* object, const char* property) {
    const QByteArray memoryName = QByteArray("varoziz_designed_") + property;
    return {QString::fromLatin1(property),
            [object, property] { return object->property(property).toString(); },
            [object, property](const QString& text) { object->setProperty(property, text); },
            [object, memoryName] { return object->property(memoryName.constData()); },
            [object, memoryName](const QVariant& memory) {
                object->setProperty(memoryName.constData(), memory);
            }};
}

class Walker final {
public:
    explicit Walker(const Translator& translator)
        : m_translator(translator) {}

    void visit(QObject* object) {
        if (!object || m_visited.count(object) || m_translator.isIgnored(object))
            return;
        m_visited.insert(object);
        if (auto* action = qobject_cast<QAction*>(object))
            visitAction(action);
        else if (auto* widget = qobject_cast<QWidget*>(object))
            visitWidget(widget);
        for (QObject* child : object->children())
            visit(child);
    }

private:
    void apply(QObject* object, const TextSlot& slot) {
        if (!m_translator.isIgnored(object, slot.propertyName))
            translateSlot(slot);
    }
    void applyProperty(QObject* object, const char* property) {
        apply(object, propertySlot(object, property));
    }

    void visitAction(QAction* action) {
        // A menu's title is its action's text: translate it once, as the menu's.
        if (QMenu* menu = action->menu<QMenu*>()) {
            visit(menu);
            return;
        }
        if (action->isSeparator())
            return;
        applyProperty(action, "text");
        if (action->toolTip() != strippedActionText(action->text()))
            applyProperty(action, "toolTip");
        applyProperty(action, "statusTip");
        applyProperty(action, "whatsThis");
    }

    void visitWidget(QWidget* widget) {
        const auto* toolButton = qobject_cast<QToolButton*>(widget);
        // A tool button showing an action takes its texts from the action.
        const bool followsAction = toolButton && toolButton->defaultAction();
        if (widget->isWindow())
            applyProperty(widget, "windowTitle");
        if (!followsAction) {
            applyProperty(widget, "toolTip");
            if (qobject_cast<QAbstractButton*>(widget))
                applyProperty(widget, "text");
        }
        applyProperty(widget, "statusTip");
        applyProperty(widget, "whatsThis");
        // What a screen reader says for the control must follow the language too.
        applyProperty(widget, "accessibleName");
        applyProperty(widget, "accessibleDescription");
        if (qobject_cast<QLabel*>(widget))
            applyProperty(widget, "text");
        else if (qobject_cast<QGroupBox*>(widget))
            applyProperty(widget, "title");
        else if (qobject_cast<QLineEdit*>(widget))
            applyProperty(widget, "placeholderText");
        else if (auto* menu = qobject_cast<QMenu*>(widget))
            applyProperty(menu, "title");
        else if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            visitTabs(tabs);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            visitCombo(combo);
        else if (auto* list = qobject_cast<QListWidget*>(widget))
            visitList(list);
        else if (auto* tree = qobject_cast<QTreeWidget*>(widget))
            visitTreeHeader(tree);
        for (QAction* action : widget->actions())
            visit(action);
    }

    void visitTabs(QTabWidget* tabs) {
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            // The page widget carries the memory, so it survives tabs being moved.
            apply(
                tabs,
                {QStringLiteral("Tabs"),
                 [tabs, page] { return tabs->tabText(tabs->indexOf(page)); },
                 [tabs, page](const QString& t) { tabs->setTabText(tabs->indexOf(page), t); },
                 [page] { return page->property("varoziz_designed_tabText"); },
                 [page](const QVariant& m) { page->setProperty("varoziz_designed_tabText", m); }});
            apply(tabs,
                  {QStringLiteral("Tabs"),
                   [tabs, page] { return tabs->tabToolTip(tabs->indexOf(page)); },
                   [tabs, page](const QString& t) { tabs->setTabToolTip(tabs->indexOf(page), t); },
                   [page] { return page->property("varoziz_designed_tabToolTip"); },
                   [page](const QVariant& m) {
                       page->setProperty("varoziz_designed_tabToolTip", m);
                   }});
        }
    }

    void visitCombo(QComboBox* combo) {
        // What a person typed into an editable combo box is data, not a designed text.
        if (combo->isEditable())
            return;
        for (int i = 0; i < combo->count(); ++i)
            apply(combo,
                  {QStringLiteral("Items"), [combo, i] { return combo->itemText(i); },
                   [combo, i](const QString& t) { combo->setItemText(i, t); },
                   [combo, i] { return combo->itemData(i, TextMemoryRole); },
                   [combo, i](const QVariant& m) { combo->setItemData(i, m, TextMemoryRole); }});
    }

    void visitList(QListWidget* list) {
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            apply(list, {QStringLiteral("Items"), [item] { return item->text(); },
                         [item](const QString& t) { item->setText(t); },
                         [item] { return item->data(TextMemoryRole); },
                         [item](const QVariant& m) { item->setData(TextMemoryRole, m); }});
            apply(list, {QStringLiteral("Items"), [item] { return item->toolTip(); },
                         [item](const QString& t) { item->setToolTip(t); },
                         [item] { return item->data(ToolTipMemoryRole); },
                         [item](const QVariant& m) { item->setData(ToolTipMemoryRole, m); }});
        }
    }

    // Only the header: the rows of a tree hold the person's data.
    void visitTreeHeader(QTreeWidget* tree) {
        QTreeWidgetItem* header = tree->headerItem();
        for (int c = 0; c < tree->columnCount(); ++c) {
            apply(tree,
                  {QStringLiteral("Columns"), [header, c] { return header->text(c); },
                   [header, c](const QString& t) { header->setText(c, t); },
                   [header, c] { return header->data(c, TextMemoryRole); },
                   [header, c](const QVariant& m) { header->setData(c, TextMemoryRole, m); }});
            apply(tree,
                  {QStringLiteral("Columns"), [header, c] { return header->toolTip(c); },
                   [header, c](const QString& t) { header->setToolTip(c, t); },
                   [header, c] { return header->data(c, ToolTipMemoryRole); },
                   [header, c](const QVariant& m) { header->setData(c, ToolTipMemoryRole, m); }});
        }
    }

    const Translator& m_translator;
    std::unordered_set<QObject*> m_visited;
};

} // namespace

QString _(const char* text) {
    return lookup(QString::fromUtf8(text));
}

QString _(const QString& text) {
    return lookup(text);
}

Translator::Translator(QString localeDir)
    : m_localeDir(std::move(localeDir)) {
    bindtextdomain(Domain, QFile::encodeName(m_localeDir).constData());
    bind_textdomain_codeset(Domain, "UTF-8");
}

QString Translator::defaultLocaleDir() {
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString beside = appDir + QStringLiteral("/locale");
    if (QFileInfo(beside).isDir())
        return beside;
    return QDir::cleanPath(appDir + QStringLiteral("/../share/varoziz/locale"));
}

void Translator::UseLanguage(const QString& code) {
    m_language = isLanguageCode(code) ? code : QStringLiteral("en");
    // glibc ignores LANGUAGE while messages are in the C locale, and a locale that was never
    // generated falls back to C; C.UTF-8 is always there.
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (!messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0)
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    qputenv("LANGUAGE", m_language.toUtf8());
    ++_nl_msg_cat_cntr;
    // gettext falls back from "pt_BR" to "pt".
    const auto catalogueOf = [this](const QString& language) {
        return QFileInfo::exists(m_localeDir + QLatin1Char('/') + language +
                                 QStringLiteral("/LC_MESSAGES/") + QLatin1String(Domain) +
                                 QStringLiteral(".mo"));
    };
    m_hasCatalogue =
        catalogueOf(m_language) || (m_language.contains(QLatin1Char('_')) &&
                                    catalogueOf(m_language.section(QLatin1Char('_'), 0, 0)));
}

void Translator::TranslateComponent(QObject* root) {
    // Without a catalogue every text stays as designed, and a text with nothing remembered is
    // taken as designed when the window is translated again: the walk would change nothing.
    // Skipping it keeps the main window's start from reading every text of it for nothing.
    if (!m_hasCatalogue)
        return;
    translate(root);
}

void Translator::RetranslateComponent(QObject* root) {
    translate(root);
}

void Translator::translate(QObject* root) {
    Walker walker(*this);
    walker.visit(root);
}

void Translator::TP_GlobalIgnoreClass(const QString& className) {
    if (!m_ignoredClasses.contains(className))
        m_ignoredClasses.append(className);
}

void Translator::TP_GlobalIgnoreClassProperty(const QString& className,
                                              const QString& propertyName) {
    m_ignoredProperties.insert({className, propertyName});
}

bool Translator::isIgnored(const QObject* object) const {
    for (const QString& name : m_ignoredClasses)
        if (object->inherits(name.toLatin1().constData()))
            return true;
    return false;
}

bool Translator::isIgnored(const QObject* object, const QString& propertyName) const {
    for (const auto& [className, property] : m_ignoredProperties)
        if (property == propertyName && object->inherits(className.toLatin1().constData()))
            return true;
    return false;
}

} // namespace varoziz
