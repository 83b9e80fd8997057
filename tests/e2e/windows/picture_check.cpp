// Reads every picture the window shows, from the pictures the program
// carries, and names each that comes out null. Run from the unpacked zip, it
// tells whether the zip holds the image plugins that the pictures need.

#include <cstdio>

#include <QCoreApplication>
#include <QDirIterator>
#include <QImage>
#include <QStringList>

int main(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    int pictures = 0;
    int unread = 0;
    // The background travels as raw pixels, which no image plugin reads.
    const QStringList formats{QStringLiteral("*.jpg"), QStringLiteral("*.png")};
    for (QDirIterator picture(QStringLiteral(":/art"), formats, QDir::Files, QDirIterator::Subdirectories);
         picture.hasNext();) {
        const QString path = picture.next();
        ++pictures;
        if (QImage(path).isNull()) {
            ++unread;
            std::printf("cannot read %s\n", qPrintable(path));
        }
    }
    std::printf("%d pictures, %d of them unread\n", pictures, unread);
    return pictures > 0 && unread == 0 ? 0 : 1;
}
