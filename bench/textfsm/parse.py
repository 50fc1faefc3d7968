#!/usr/bin/python3
# The yardstick for `oltctl parse`: the same saved reply (GBK) through a
# TextFSM template and the csv module, the same columns and cell forms.
# usage: parse.py ont-list|autofind FILE
import csv
import io
import os
import sys

import textfsm

HEADERS = {
    "ont-list": ["框/槽/端口", "ONT编号", "序列号", "控制标志", "运行标志", "配置状态", "匹配状态", "保护侧"],
    "autofind": ["序列号", "框/槽/端口 ", "ONT SN/MAC", "密码", "逻辑标识", "校验码", "生产厂商ID",
                 "ONT版本", "ONT软件版本", "ONT设备ID", "ONT自动发现时间"],
}


def compact(value):
    # The console's cell form: no blanks, and no colons in auto-found values.
    return value.replace(" ", "").replace(":", "")


def main():
    kind, path = sys.argv[1], sys.argv[2]
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, kind.replace("-", "_") + ".textfsm"), encoding="utf-8") as t:
        fsm = textfsm.TextFSM(t)
    with open(path, "rb") as f:
        text = f.read().decode("gbk")
    out = io.TextIOWrapper(sys.stdout.buffer, encoding="utf-8", newline="")
    writer = csv.writer(out, lineterminator="\r\n")
    writer.writerow(HEADERS[kind])
    for row in fsm.ParseText(text):
        if kind == "ont-list":
            writer.writerow([row[0].replace(" ", "")] + row[1:])
        else:
            (number, fsp, sn, mac, password, loid, check, vendor, version, software, equipment,
             model, time) = [compact(v) for v in row]
            writer.writerow([number, fsp, sn or mac, password, loid, check, vendor, version,
                             software, equipment or model, time])
    out.flush()


main()
