/*
 * Saves a picture under the title root and adds one to the title's count of written files, which
 * main reports at the end.
 */
#include "TitleDir.h"

#include "PictureFile.h"

void TitleDir::Save(const QImage& image, const QString& name) const {
    SavePicture(image, Path(name));
    Count();
}
