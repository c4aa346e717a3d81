#pragma once

#include <QIcon>
#include <QString>

namespace varoziz {

// Registers the pictures compiled into the program (":/icons/..."). They live in a static
// library, whose resource initialiser the linker drops unless something refers to it.
void ensureResources();

// The picture called name (":/icons/NAME-SIZE.png"), with every size it was rendered at.
QIcon picture(const QString& name);
// Adds the sizes of the picture called name to icon, for the given mode.
void addPicture(QIcon& icon, const QString& name, QIcon::Mode mode);

} // namespace varoziz
