#pragma once

#include <QPixmap>
#include <QString>

namespace qz {

// The sign-in window keeps its light look in every skin, so its pictures
// always come from the white set.
class QZLoginImages
{
public:
    QZLoginImages() = delete;

    // "QZLogin_Del" and the like; a null picture when there is none.
    static QPixmap image(const QString &name);
};

} // namespace qz
