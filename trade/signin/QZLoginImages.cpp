#include "trade/signin/QZLoginImages.h"

#include <QFile>

namespace qz {

QPixmap QZLoginImages::image(const QString &name)
{
    for (const char *folder : {":/images/white/QZLogin/", ":/images/white/QZCommon/"}) {
        const QString path = QLatin1String(folder) + name + QStringLiteral(".svg");
        if (QFile::exists(path))
            return QPixmap(path);
    }
    return QPixmap();
}

} // namespace qz
