/*
 * Runs the picture generator into a temporary folder and requires exactly the committed files
 * back, byte for byte. It also checks that the generator exits with a nonzero code when given an
 * output folder that does not exist.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ArtGenerator, WritesExactlyTheCommittedPictures)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess generator;
    generator.start(QStringLiteral(VARDUN_ARTGEN), {out.path()});
    // Allows two minutes for the generator to finish; a timeout stops the test here.
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    const QDir committed(QStringLiteral(VARDUN_ART_DIR));
    const QStringList written = QDir(out.path()).entryList(QDir::Files, QDir::Name);
    // Both lists are sorted by name, so they compare equal only when the same set of files was
    // written.
    EXPECT_EQ(written, committed.entryList(QDir::Files, QDir::Name));
    for (const QString& name : written) {
        EXPECT_TRUE(Contents(QDir(out.path()).filePath(name)) == Contents(committed.filePath(name)))
            << name.toStdString() << " differs from the committed file";
    }
}

TEST(ArtGenerator, RefusesAMissingOutputFolder)
{
    QProcess generator;
    generator.start(QStringLiteral(VARDUN_ARTGEN), {QStringLiteral("/nonexistent/art")});
    ASSERT_TRUE(generator.waitForFinished(120000));
    EXPECT_NE(generator.exitCode(), 0);
}

}  // namespace

int main(int argc, char* argv[])
{
    // The application object exists before any test starts a process.
    const QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
