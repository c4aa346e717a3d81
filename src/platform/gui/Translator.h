#pragma once

#include <QString>
#include <QStringList>

#include <set>
#include <utility>

class QObject;

namespace varoziz {

// The message translation function: the text in the current language, or the text itself
// when the catalogue has no translation for it.
QString _(const char* text);
QString _(const QString& text);

// Translates windows through GNU gettext catalogues (text domain "default").
//
// The first translation of a window replaces every text a person reads (window titles,
// captions, tooltips, accessible names and descriptions, status tips, group and menu titles, tab
// titles, list and combo items, tree headers) by its translation and remembers the designed text
// beside it; translating the window again looks the remembered designed texts up in the new
// language. A text the program changed after the last translation is taken as its new designed
// text. Data the person entered (line edits, text edits, tree rows) is never touched.
class Translator final {
public:
    // Binds the text domain to the folder holding "<code>/LC_MESSAGES/default.mo".
    explicit Translator(QString localeDir);

    // The "locale" folder beside the executable when it exists, otherwise the installed one
    // ("../share/varoziz/locale" from the executable's folder).
    static QString defaultLocaleDir();

    // Later lookups use the catalogue of this language code ("en", "es"); a language without
    // a catalogue leaves every text as designed, and so does anything that is not a language
    // code (see isLanguageCode).
    void UseLanguage(const QString& code);
    QString language() const { return m_language; }
    QString localeDir() const { return m_localeDir; }

    void TranslateComponent(QObject* root);
    void RetranslateComponent(QObject* root);

    // Objects of this class (and what they hold) are not translated.
    void TP_GlobalIgnoreClass(const QString& className);
    // This property of objects of this class is not translated. Besides Qt's property names
    // ("text", "toolTip", "title", "windowTitle"...) the item texts of lists and combo boxes
    // are "Items", a tree's header texts "Columns" and a tab widget's tab texts "Tabs".
    void TP_GlobalIgnoreClassProperty(const QString& className, const QString& propertyName);

    bool isIgnored(const QObject* object) const;
    bool isIgnored(const QObject* object, const QString& propertyName) const;

private:
    void translate(QObject* root);

    QString m_localeDir;
    QString m_language = QStringLiteral("en");
    // Whether the language chosen has a catalogue: without one every text stays as designed.
    bool m_hasCatalogue = false;
    QStringList m_ignoredClasses;
    std::set<std::pair<QString, QString>> m_ignoredProperties;
};

} // namespace varoziz
