/*
 * Helpers for tests that run the built player as a separate program. TitleFixture makes a fresh
 * temporary title folder with a media subfolder, writes text (converted to code page 1250) and
 * pictures into it, and deletes it in its destructor. RunPlayer writes a driver script with its
 * placeholders filled in, starts the player offscreen on that folder, waits for it, and gathers
 * the exit code, stderr and the JSON dump the script wrote. RunWithoutDisplay starts it with every
 * display variable removed. The dump helpers search the dump's controls array.
 */
#include "support/PlayerRun.h"

#include "ui/Cp1250.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <random>

TitleFixture::TitleFixture() {
    // A random number in the folder name keeps fixtures that exist at the same time from sharing a
    // folder. create_directories makes the folder and media in one call.
    std::random_device rd;
    dir_ = (std::filesystem::temp_directory_path() / ("sibrena-title-" + std::to_string(rd())))
               .string();
    std::filesystem::create_directories(dir_ + "/media");
}

TitleFixture::~TitleFixture() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
}

void TitleFixture::Write(const std::string& name, const std::string& text, bool raw) {
    const std::filesystem::path p = std::filesystem::path(dir_) / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    // With raw set, the bytes are written unchanged, for files that must not go through the code
    // page conversion.
    const std::string bytes = raw ? text : Utf8ToCp1250(text);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TitleFixture::WriteImage(const std::string& name, const QImage& image, const char* format) {
    const std::filesystem::path p = std::filesystem::path(dir_) / name;
    std::filesystem::create_directories(p.parent_path());
    image.save(QString::fromStdString(p.string()), format);
}

PlayerRun RunPlayer(const std::string& titleDir, const std::string& script,
                    const QStringList& extra, QProcessEnvironment environment) {
    QTemporaryDir work;
    const QString dumpPath = work.filePath("dump.json");
    QString text = QString::fromStdString(script);
    text.replace("{dump}", dumpPath).replace("{dir}", QString::fromStdString(titleDir));
    const QString scriptPath = work.filePath("script.txt");
    {
        QFile f(scriptPath);
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
    }
    QProcess p;
    QStringList args = {"--title", QString::fromStdString(titleDir), "--script", scriptPath};
    args << extra;
    // insert replaces any platform in the given environment, so the player always runs offscreen.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(environment);
    p.start(QString(SIBRENA_BINARY_DIR) + "/sibrena", args);
    p.waitForFinished(120000);
    PlayerRun run;
    // A crash gives -1 instead of the exit code. So does a run still going after the 120-second
    // wait.
    run.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.StdErr = QString::fromUtf8(p.readAllStandardError());
    run.Dump = ReadDumpFile(dumpPath);
    return run;
}

ProgramRun RunWithoutDisplay(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    p.setProcessEnvironment(env);
    p.start(QString(SIBRENA_BINARY_DIR) + "/sibrena", args);
    // On timeout the default ProgramRun is returned: exit code -1 and empty output.
    if (!p.waitForFinished(120000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

QJsonObject ReadDumpFile(const QString& path) {
    QFile file(path);
    // A missing file gives an empty object, and so does text that is not a JSON object.
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                          : QJsonObject();
}

QJsonObject DumpControlById(const QJsonObject& dump, const QString& id) {
    // Returns the first control whose id matches.
    for (const auto& c : dump["controls"].toArray()) {
        if (c.toObject()["id"].toString() == id) return c.toObject();
    }
    return {};
}

QList<QJsonObject> ControlsOfLine(const QJsonObject& dump, int line) {
    QList<QJsonObject> out;
    for (const auto& c : dump["controls"].toArray()) {
        const QJsonObject o = c.toObject();
        // Page objects have array ids such as Images[3]; the fixed controls have plain names.
        if (o["line"].toInt() == line && o["id"].toString().contains('[')) out << o;
    }
    return out;
}
