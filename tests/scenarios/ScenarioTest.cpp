// End-to-end scenarios kept as data: every folder beside this file is a title, a driver script
// and the dump fields the run must show (the format is described in tests/README.md). A new
// scenario is a new folder; nothing here changes.
#include "support/PlayerRun.h"
#include "ui/Cp1250.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const QString kScenarios = QStringLiteral(SIBRENA_SOURCE_DIR "/tests/scenarios");

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies the scenario's title into the fixture; the text files of a title (definition files,
// lists, texts) are kept in UTF-8 here and written in code page 1250 as the player reads them.
void CopyTitle(const QString& from, TitleFixture& title) {
    static const QStringList kTextSuffixes = {"htm", "txt", "lst"};
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const std::string name = QDir(from).relativeFilePath(path).toStdString();
        const bool text = kTextSuffixes.contains(QFileInfo(path).suffix().toLower());
        title.Write(name, ReadFile(path).toStdString(), !text);
    }
}

// A value as compact JSON; "(nothing)" for an undefined one.
std::string Shown(const QJsonValue& value) {
    if (value.isUndefined()) return "(nothing)";
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return json.mid(1, json.size() - 2).toStdString();
}

// The value at a path of the dump: keys joined by ".", "key[N]" for an array's element and
// "key{field=value}" for the first element whose field shows that value (a text as it is, other
// values as JSON). Undefined when the path leads nowhere.
QJsonValue At(const QJsonObject& dump, const QString& path) {
    static const QRegularExpression kStep(R"(^([^\[{]*)(?:\[(\d+)\]|\{([^=}]+)=([^}]*)\})?$)");
    QJsonValue value = dump;
    for (const QString& step : path.split('.')) {
        const QRegularExpressionMatch m = kStep.match(step);
        if (!m.hasMatch()) return QJsonValue::Undefined;
        if (!m.captured(1).isEmpty()) value = value.toObject().value(m.captured(1));
        if (!m.captured(2).isEmpty()) {
            value = value.toArray().at(m.captured(2).toInt());
        } else if (!m.captured(3).isEmpty()) {
            const std::string wanted = m.captured(4).toStdString();
            QJsonValue found = QJsonValue::Undefined;
            for (const QJsonValue element : value.toArray()) {
                const QJsonValue field = element.toObject().value(m.captured(3));
                if ((field.isString() ? field.toString().toStdString() : Shown(field)) == wanted) {
                    found = element;
                    break;
                }
            }
            value = found;
        }
        if (value.isUndefined()) break;
    }
    return value;
}

// Every field the expectation lists, with its value; a field whose expected value is "(any)"
// only has to be there.
void ExpectFields(const QJsonObject& dump, const QJsonObject& fields, const std::string& which) {
    ASSERT_FALSE(dump.isEmpty()) << which << " was not written";
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const QJsonValue actual = At(dump, it.key());
        if (it.value() == QJsonValue("(any)")) {
            EXPECT_FALSE(actual.isUndefined()) << which << ": " << it.key().toStdString();
        } else {
            EXPECT_EQ(Shown(actual), Shown(it.value())) << which << ": " << it.key().toStdString();
        }
    }
}

// Names as plain strings, so that a failing test prints its folder.
std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    for (const QString& name : QDir(kScenarios).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFile::exists(kScenarios + "/" + name + "/expect.json"))
            names.push_back(name.toStdString());
    }
    return names;
}

class Scenario : public testing::TestWithParam<std::string> {};

TEST_P(Scenario, PlaysAsExpected) {
    const QString folder = kScenarios + "/" + QString::fromStdString(GetParam());
    const QJsonObject expect = QJsonDocument::fromJson(ReadFile(folder + "/expect.json")).object();
    ASSERT_FALSE(expect.isEmpty()) << "expect.json is no JSON object";
    TitleFixture title;
    CopyTitle(folder + "/title", title);
    std::string script = ReadFile(folder + "/script.txt").toStdString();
    if (script.find("{dump}") == std::string::npos) script += "\ndump {dump}\n";
    QStringList args;
    for (const QJsonValue arg : expect["args"].toArray())
        args << arg.toString();

    const PlayerRun run = RunPlayer(title.Dir(), script, args);
    EXPECT_EQ(run.ExitCode, expect["exitCode"].toInt(0)) << run.StdErr.toStdString();
    ExpectFields(run.Dump, expect["dump"].toObject(), "the last dump");
    const QJsonObject dumps = expect["dumps"].toObject();
    for (auto it = dumps.begin(); it != dumps.end(); ++it) {
        ExpectFields(ReadDumpFile(QString::fromStdString(title.Path(it.key().toStdString()))),
                     it.value().toObject(), it.key().toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, Scenario, testing::ValuesIn(ScenarioNames()),
    [](const testing::TestParamInfo<std::string>& info) {
        QString name = QString::fromStdString(info.param);
        return name.replace(QRegularExpression("[^A-Za-z0-9]"), "_").toStdString();
    });

} // namespace
