/*
 * Holds the reply texts as constant data with no code of their own. Each Text pairs an English and
 * a Chinese string for ReplyRenderer::t to choose between by output mode. The syntax errors and
 * the choice prompts are plain char arrays because they read the same in both modes. Failures open
 * with "  Failure:", information lines with "  Info:" or a plain sentence, and questions end on a
 * space with no line end, waiting for a y or n. Every entry keeps the two-space indent of the
 * device's replies.
 */
#pragma once

// The fixed texts of the device's replies, in English and in the Chinese
// output mode (GBK on the wire). The commands name them; only the renderer
// and the session turn them into output.

namespace olt::sim::texts {

// A pair of pointers to string literals with static storage, so a Text can be copied and kept
// freely and owns nothing.
struct Text
{
    // The text shown in the default mode; the syntax errors below are not Texts because they have
    // no second language.
    const char *english;
    // The same message in the Chinese output mode, worded for that mode rather than translated
    // word for word, as ontHasServicePorts shows.
    const char *chinese;
};

// Syntax errors (English in both modes)
inline constexpr char unknownCommand[] = "  % Unknown command, the error locates at '^'";
// The "% " in these three errors is one of the two markers Scenario::apply searches a reply for,
// so a script line that hits any of them stops the script.
inline constexpr char parameterError[] = "  % Parameter error, the error locates at '^'";
inline constexpr char incompleteCommand[] = "  % Incomplete command, the error locates at '^'";

// Failures
inline constexpr Text frameMissing{"  Failure: The frame does not exist", "  失败: 该框不存在"};
// Every English failure keeps the "Failure:" prefix, which is the other marker Scenario::apply
// treats as a failed script line. The Chinese texts use "失败:" instead, and the scenario check does
// not look for that.
inline constexpr Text boardMissing{"  Failure: The board does not exist", "  失败: 该板不存在"};
inline constexpr Text boardTypeWrong{"  Failure: The board type is wrong", "  失败: 单板类型错误"};
inline constexpr Text boardHasService{"  Failure: The board has service configuration",
                                      "  失败: 该单板存在业务配置"};
inline constexpr Text ontMissing{"  Failure: The ONT does not exist", "  失败: ONT不存在"};
inline constexpr Text noOntAvailable{"  Failure: There is no ONT available",
                                     "  失败: 没有可用的ONT"};
inline constexpr Text noAutofoundOnt{"  Failure: The automatically found ONTs do not exist",
                                     "  失败: 不存在自动发现的ONT"};
inline constexpr Text ontIdExists{"  Failure: The ONT ID has already existed",
                                  "  失败: ONT编号已经存在"};
inline constexpr Text portFull{"  Failure: The number of ONTs on the port reaches the maximum",
                               "  失败: 端口下ONT数量已达上限"};
// The English names any configured object, while the Chinese names the ONT directly; both are the
// reply for an object that still has service ports.
inline constexpr Text ontHasServicePorts{
    "  Failure: This configured object has some service virtual ports",
    "  失败: 该ONT下存在业务虚端口"};
inline constexpr Text snExists{"  Failure: SN already exists", "  失败: 序列码已经存在"};
inline constexpr Text macExists{"  Failure: MAC already exists", "  失败: MAC地址已存在"};
inline constexpr Text loidExists{"  Failure: LOID already exists", "  失败: 逻辑标识已经存在"};
inline constexpr Text passwordExists{"  Failure: Password already exists", "  失败: 密码已经存在"};
inline constexpr Text snInvalid{"  Failure: The SN is invalid", "  失败: 序列号格式错误"};
inline constexpr Text macInvalid{"  Failure: The MAC is invalid", "  失败: MAC地址格式错误"};
inline constexpr Text lineProfileMissing{"  Failure: The ont-lineprofile does not exist",
                                         "  失败: ONT线路模板不存在"};
inline constexpr Text srvProfileMissing{"  Failure: The ont-srvprofile does not exist",
                                        "  失败: ONT业务模板不存在"};
inline constexpr Text profileExists{"  Failure: The profile already exists",
                                    "  失败: 模板已经存在"};
inline constexpr Text servicePortMissing{"  Failure: The service virtual port does not exist",
                                         "  失败: 业务虚端口不存在"};
inline constexpr Text servicePortIndexExists{
    "  Failure: The service virtual port index has already existed",
    "  失败: 业务虚端口索引已经存在"};
inline constexpr Text noServicePortToOperate{"  Failure: No service virtual port can be operated",
                                             "  失败: 没有可操作的业务虚端口"};
inline constexpr Text vlanMissing{"  Failure: The VLAN does not exist", "  失败: VLAN不存在"};
inline constexpr Text vlanExists{"  Failure: The VLAN already exists", "  失败: VLAN已经存在"};
inline constexpr Text vlanHasServicePorts{"  Failure: The VLAN has service virtual ports",
                                          "  失败: 该VLAN下存在业务虚端口"};
inline constexpr Text multicastUserExists{"  Failure: The multicast user already exists",
                                          "  失败: 该组播用户已经存在"};
inline constexpr Text multicastUserMissing{"  Failure: The multicast user does not exist",
                                           "  失败: 该组播用户不存在"};

// Information
inline constexpr Text languageSwitched{"  Info: Change language mode to English.",
                                       "  提示: 语言模式已切换为中文。"};
inline constexpr Text saving{"  Please wait for a moment, the data is being saved...",
                             "  正在保存数据，请稍候..."};
inline constexpr Text saved{"  The data of the system has been saved successfully",
                            "  系统数据保存成功"};
inline constexpr Text noRogueOnt{"  Info: No rogue ONT is detected", "  提示: 未检测到流氓ONT"};
inline constexpr Text noVlanLoop{"  Info: No VLAN loop is detected", "  提示: 未检测到VLAN环回"};
// These three replies carry fixed figures, so the device reports the same temperature, power draw
// and load on every call.
inline constexpr Text temperature{"  The temperature of the frame is 32C", "  机框温度为 32C"};
inline constexpr Text power{"  The power consumption is 320W", "  设备用电功率为 320W"};
inline constexpr Text cpuUsage{"  CPU usage: 12%, memory usage: 40%",
                               "  CPU占用率: 12%, 内存占用率: 40%"};
inline constexpr Text driversLoaded{"  Info: All board drivers are loaded",
                                    "  提示: 所有单板驱动已加载"};
inline constexpr Text noOperation{"  Info: No operation is in progress",
                                  "  提示: 当前没有正在进行的操作"};
inline constexpr Text rebooting{"  System is rebooting, please wait...",
                                "  系统正在重启，请稍候..."};
inline constexpr Text flashErased{"  Erasing the flash data succeeded", "  擦除主板数据成功"};
inline constexpr Text configurationActivated{"  The configuration is activated successfully",
                                             "  配置激活成功"};
inline constexpr Text fileLoaded{"  Loading the file succeeded", "  加载文件成功"};
inline constexpr Text fileBackedUp{"  Backing up the file succeeded", "  备份文件成功"};
// Unlike the other texts, this one carries its own CRLF line ends before and after. It can be
// written straight to the wire, while the renderer's lines come without line ends.
inline constexpr Text timeoutNotice{
    "\r\n\r\n  Configuration console time out, please retry to log on\r\n",
    "\r\n\r\n  配置控制台超时，请重建连接后登录\r\n"};

// Questions, answered with y or n
inline constexpr Text confirmLogOut{"  Are you sure to log out? ", "  确定要注销吗? "};
// Like every question in this group, it ends with a space and no line end, so the answer is typed
// on the prompt's own line.
inline constexpr Text confirmLongOperation{"  It will take a long time. Are you sure to continue? ",
                                           "  该操作需要较长时间，确定要继续吗? "};
inline constexpr Text confirmDeleteOnts{"  Are you sure to delete all the ONTs on the port? ",
                                        "  确定要删除该端口下的所有ONT吗? "};
inline constexpr Text confirmRestoreOnts{
    "  Are you sure to restore the factory settings of the ONT(s)? ",
    "  确定要将ONT恢复出厂设置吗? "};
inline constexpr Text confirmResetOnts{"  Are you sure to reset the ONT(s)? ",
                                       "  确定要复位ONT吗? "};
inline constexpr Text confirmResetFan{"  Are you sure to reset the fan? ", "  确定要复位风扇吗? "};
inline constexpr Text confirmDeleteMulticastUser{"  Are you sure to delete the multicast user? ",
                                                 "  确定要删除该组播用户吗? "};
inline constexpr Text confirmIgmpVersion{
    "  Changing the IGMP version will clear the multicast data. Are you sure? ",
    "  修改IGMP版本将清除组播数据，确定要继续吗? "};
inline constexpr Text confirmIgmpMode{
    "  Changing the IGMP mode will clear the multicast data. Are you sure? ",
    "  修改IGMP模式将清除组播数据，确定要继续吗? "};
inline constexpr Text confirmReleaseServicePorts{
    "  Are you sure to release service virtual port(s)? ", "  确定要释放业务虚端口吗? "};
inline constexpr Text confirmDeleteBoard{"  Are you sure to delete the board? ",
                                         "  确定要删除该单板吗? "};
inline constexpr Text confirmResetBoard{"  Are you sure to reset the board? ",
                                        "  确定要复位该单板吗? "};
inline constexpr Text confirmPowerOffBoard{"  Are you sure to power off the board? ",
                                           "  确定要对该单板断电吗? "};
// Two lines in one text: the warning ends in CRLF, and the question after it ends without one like
// the other questions.
inline constexpr Text confirmAddStandardPort{
    "  It will take several minutes, and console may timeout, please use command idle-timeout to "
    "set time limit\r\n"
    "  Are you sure to add standard port(s)? ",
    "  该操作可能需要几分钟，控制台可能超时，请用idle-timeout命令设置超时时间\r\n"
    "  确定要增加标准端口吗? "};
inline constexpr Text confirmReboot{
    "  Please check whether data has saved, the unsaved data will lose if reboot system, are you "
    "sure to reboot system? ",
    "  请检查数据是否已保存，复位系统将丢失未保存的数据，确定要复位系统吗? "};
inline constexpr Text confirmEraseFlash{"  The data in the flash will be erased. Are you sure? ",
                                        "  该操作将擦除主板数据库，确定要继续吗? "};
inline constexpr Text confirmActivateConfiguration{
    "  The configuration will be activated. Are you sure? ", "  确定要激活配置吗? "};
inline constexpr Text confirmSwitchOver{"  Are you sure to switch over the control boards? ",
                                        "  确定要进行主备倒换吗? "};
inline constexpr Text confirmSecurityRisk{
    "  This operation may cause security risks. Are you sure? ",
    "  该操作可能带来安全风险，确定要继续吗? "};
inline constexpr Text confirmLoadFile{"  The file will be loaded from the server. Are you sure? ",
                                      "  将从服务器加载文件，确定要继续吗? "};
inline constexpr Text confirmBackUpFile{
    "  The file will be backed up to the server. Are you sure? ",
    "  将备份文件到服务器，确定要继续吗? "};

// The question of a new LOID, password or SN: when it takes effect
inline constexpr Text chooseIdentityMode{
    "  Please select the mode (1: take effect now, 2: take effect after re-registration)[1]:",
    "  请选择生效方式(1: 立即生效, 2: 重新注册后生效)[1]:"};

// The optional words a command may still take, asked before it runs
namespace choices {
// Each choices string lists, inside braces and split by "|", what the command may still take. The
// doubled bar here lists "|" itself as a keyword. <K> marks a keyword and <cr> marks ending the
// command.
inline constexpr char none[] = "{ <cr>||<K> }:";
inline constexpr char save[] = "{ <cr>|configuration<K>|data<K> }:";
// <S> marks a free string, limited here to 1 to 15 characters, such as a frame/slot pair given in
// place of the keyword.
inline constexpr char version[] = "{ <cr>|backplane<K>|frameid/slotid<S><Length 1-15> }:";
inline constexpr char boardId[] = "{ <cr>|frameid/slotid<S><Length 1-15> }:";
inline constexpr char servicePortsOfOnt[] = "{ <cr>|gemport<K>|sort-by<K> }:";
inline constexpr char releaseServicePorts[] = "{ <cr>|gemport<K>|vlan<K> }:";
inline constexpr char configurationSimple[] = "{ <cr>|section<K>||<K> }:";
inline constexpr char vlans[] = "{ <cr>|vlanattr<K>|vlantype<K> }:";
// <I> with <X.X.X.X> marks an IP address in dotted form as one of the route table's options.
inline constexpr char routingTable[] =
    "{ <cr>|ip-address<I><X.X.X.X>|protocol<K>|statistics<K>|verbose<K>||<K> }:";
inline constexpr char modifyIdentity[] = "{ <cr>|checkcode<K>|desc<K> }:";
inline constexpr char modifyOther[] = "{ <cr>|desc<K>||<K> }:";
} // namespace choices

} // namespace olt::sim::texts
