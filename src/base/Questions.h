#pragma once

#include <QString>

#include <optional>

namespace olt::base {

enum class Icon { None, Information, Question, Warning, Error };
enum class Buttons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

// Every question and message the console shows goes through here, so a test
// can answer them and read back the exact texts.
class IQuestions
{
public:
    virtual ~IQuestions() = default;

    virtual Answer ask(const QString &text, const QString &title, Buttons buttons, Icon icon) = 0;
    // Returns nothing when the operator cancels.
    virtual std::optional<QString> input(const QString &prompt, const QString &title,
                                         const QString &initial) = 0;

    bool yesNo(const QString &text, const QString &title = {}, Icon icon = Icon::Question)
    {
        m_lastYesNo = text;
        return ask(text, title, Buttons::YesNo, icon) == Answer::Yes;
    }
    // Shows a write script exactly as it will go, before it goes; true sends it.
    virtual bool previewScript(const QString &script)
    {
        return ask(script, QStringLiteral("发送前预览"), Buttons::OkCancel, Icon::None) ==
               Answer::Ok;
    }
    // Whether the text was that of the last yes/no question, which the
    // operator has therefore read; forgotten once asked about.
    bool takeShown(const QString &text)
    {
        const bool shown = !text.isEmpty() && m_lastYesNo == text;
        m_lastYesNo.clear();
        return shown;
    }
    bool okCancel(const QString &text, const QString &title = {}, Icon icon = Icon::Question)
    {
        return ask(text, title, Buttons::OkCancel, icon) == Answer::Ok;
    }
    void information(const QString &text, const QString &title = {}, Icon icon = Icon::Information)
    {
        ask(text, title, Buttons::Ok, icon);
    }
    void error(const QString &text, const QString &title = QStringLiteral("错误"))
    {
        ask(text, title, Buttons::Ok, Icon::Error);
    }

private:
    QString m_lastYesNo;
};

} // namespace olt::base
