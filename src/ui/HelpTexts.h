/*
 * Fixed help strings shown as written, with CR LF line breaks and labels padded with spaces into
 * columns.
 */
#pragma once

#include <QString>

namespace olt::ui::help {

// The fixed help texts of the ONT pages.
inline const QString kOntDetail =
    QStringLiteral("\r\n机框：       单机框默认为 0\r\n\r\n业务板：     左 1-8，右 "
                   "11-18，请确认板卡所在卡槽\r\n\r\n"
                   "端口：       0-15，0为第一个，请确认ONT所在端口\r\n\r\nONT编号：    "
                   "0-127，0为第一个依此类推，请勿重复\r\n");

// The accepted format of each key an ONT can be looked up by.
inline const QString kOntLookup = QStringLiteral(
    "\r\nONT IP地址,格式为  <X.X.X.X>\r\n\r\nONT LOID,格式为    <长度1-24位文本>\r\n\r\n"
    "ONT 密码,格式为    <长度1-10位文本>\r\n\r\nONT MAC地址,格式为 <XXXX-XXXX-XXXX>\r\n\r\n"
    "ONT SN即序列号,格式为   <XXXXXXXXXXXXXX>,<XXXXXXXXXXXXXXXX>或<XXXX-XXXXXXXX>\r\n\r\n");

inline const QString kRegistration = QStringLiteral(
    "\r\n提示：       每个端口下请勿超过127(含)台ONT设备\r\n\r\n机框：       单机框默认为 0\r\n\r\n"
    "业务板：     左 1-8，右 11-18，请确认板卡所在卡槽\r\n\r\n"
    "端口：       0-15，0为第一个，请确认ONT设备所在端口\r\n\r\n"
    "注册方式：   分为  SN、LOID、密码，三种任选其一\r\n\r\n"
    "             参数 LOID,格式为    <长度1-24位文本>\r\n\r\n"
    "             参数 密码,格式为    <长度1-10位文本>\r\n\r\n"
    "             参数 SN即序列号,格式为   "
    "<XXXXXXXXXXXXXX>,<XXXXXXXXXXXXXXXX>或<XXXX-XXXXXXXX>\r\n\r\n");

inline const QString kRegistrationNote =
    QStringLiteral("序列号尽量自动获取\r\n\r\n备注尽量避免使用中文\r\n");

// Sample batch naming pattern, in which (B), (P) and (O) stand for board, port and ONT number.
inline const QString kBatchExample =
    QStringLiteral("例如：G-(B)-(P)-(O)\r\nGPON-业务板-端口-ONT编号\r\n变量：(B)=业务板，(P)="
                   "端口，(O)=ONT编号\r\n\r\n");

} // namespace olt::ui::help
