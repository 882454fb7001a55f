#pragma once
// Writes action records: the byte code of DoAction tags and of button actions that do more than
// the simple frame actions. Branches go to labels set with Mark; functions take their bodies
// from another writer.
#include "movie/actions/Program.h"

#include <QByteArray>
#include <map>
#include <string>
#include <vector>

namespace movie {

class ActionWriter {
  public:
    // A record without data (Add2, GetVariable, Play, ...).
    ActionWriter& Op(actions::Code code);
    // The records of another writer (its branches resolved), after these.
    ActionWriter& Then(const ActionWriter& more);
    // Any record with its data as written.
    ActionWriter& Raw(int code, const QByteArray& data);

    // One Push record per value.
    ActionWriter& Push(const std::string& text);
    ActionWriter& Push(const char* text) { return Push(std::string(text)); }
    ActionWriter& Push(double number); // as a double
    ActionWriter& Push(int number);    // as a 32-bit integer
    ActionWriter& Push(bool value);
    ActionWriter& PushFloat(float number);
    ActionWriter& PushUndefined();
    ActionWriter& PushNull();
    ActionWriter& PushRegister(int reg);
    ActionWriter& PushConstant(int index); // a constant8 or, from 256, a constant16

    ActionWriter& ConstantPool(const std::vector<std::string>& strings);
    ActionWriter& GotoFrame(int frame); // from 0
    ActionWriter& GoToLabel(const std::string& label);
    ActionWriter& GotoFrame2(bool play, int sceneBias = 0);
    ActionWriter& SetTarget(const std::string& target);
    ActionWriter& GetURL(const std::string& url, const std::string& target);
    ActionWriter& StoreRegister(int reg);

    ActionWriter& If(const std::string& label);
    ActionWriter& Jump(const std::string& label);
    ActionWriter& Mark(const std::string& label);

    ActionWriter& DefineFunction(const std::string& name, const std::vector<std::string>& params,
                                 const ActionWriter& body);
    // params: each name with its register (0 for none); flags as the record has them.
    ActionWriter& DefineFunction2(const std::string& name,
                                  const std::vector<std::pair<std::string, int>>& params,
                                  int registers, uint16_t flags, const ActionWriter& body);

    // The records and the end action.
    QByteArray Bytes() const;

  private:
    // The records without the end action, branches resolved.
    QByteArray Records() const;
    ActionWriter& Record(int code, const QByteArray& data);

    QByteArray out_;
    std::map<std::string, int> marks_;
    std::vector<std::pair<int, std::string>> branches_; // offset of the branch field, label
};

} // namespace movie
