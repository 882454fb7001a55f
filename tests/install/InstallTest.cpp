// Installing into a fresh prefix: the programs, the desktop entry, the icon and the demo title
// land where desktops look for them, and the installed program plays the demo by itself.
#include "support/PlayerRun.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Install, PutsEveryPartInPlaceAndTheProgramPlaysTheInstalledDemo) {
    QTemporaryDir prefix;
    QProcess install;
    install.start(SIBRENA_CMAKE, {"--install", SIBRENA_BINARY_DIR, "--prefix", prefix.path()});
    ASSERT_TRUE(install.waitForFinished(300000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    for (const char* file :
         {"bin/sibrena", "bin/sibrena-pack", "share/applications/sibrena.desktop",
          "share/icons/hicolor/scalable/apps/sibrena.svg", "share/sibrena/demo/media/defin1.htm",
          // The sound module, where the program looks for it from its own folder.
          "bin/" SIBRENA_AUDIO_FROM_BIN})
        EXPECT_TRUE(QFile::exists(prefix.filePath(file))) << file;
    QFile entry(prefix.filePath("share/applications/sibrena.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    // "Open with" from a file manager hands the entry a folder.
    EXPECT_TRUE(text.contains("\nExec=sibrena %f\n") && text.contains("\nIcon=sibrena\n") &&
                text.contains("\nMimeType=inode/directory;\n"))
        << text.data();
    QProcess validate;
    validate.start("desktop-file-validate", {entry.fileName()});
    ASSERT_TRUE(validate.waitForFinished(60000)) << "desktop-file-validate (desktop-file-utils)";
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    EXPECT_EQ(validate.readAllStandardOutput(), "") << "no hints either";

    // No title next to the program and no --title: the installed demo opens on its first page.
    QTemporaryDir work;
    QFile script(work.filePath("script.txt"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(("dump " + work.filePath("dump.json") + "\n").toUtf8());
    script.close();
    QProcess player;
    player.setWorkingDirectory(work.path());
    player.start(prefix.filePath("bin/sibrena"), {"--script", script.fileName()});
    ASSERT_TRUE(player.waitForFinished(120000));
    EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
    const QJsonObject dump = ReadDumpFile(work.filePath("dump.json"));
    EXPECT_EQ(dump["page"].toObject()["name"].toString(), "uvod");
    EXPECT_TRUE(dump["messages"].toArray().isEmpty());
}
