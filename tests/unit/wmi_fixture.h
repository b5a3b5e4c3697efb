// A computer's WMI classes as typed property values, for the hardware inventory's tests: every
// class the 14 traits read, each answering every line, with the expected reply of each key.
#pragma once

#include <vector>

#include "runtime/text.h"
#include "runtime/wmi_value.h"

namespace testing_support {

// Builds a fixed picture of one computer as WMI data and, next to it, the text replies expected
// from that data, so a test can feed the first to the inventory and compare the result with the
// second. The two functions share no state and are tied only by their literals: a value changed in
// one must be changed in the other. Both tables run in the same order, so the class at index 3
// (the disk drives) belongs to the reply at index 3, which is key 4.
struct FixtureClass {
  // Compare this without regard to case: one entry below is spelled all in capitals, and an exact
  // match against a mixed-case spelling would miss it.
  rt::Text className;
  // The outer vector holds the instances in the order a query should yield them, the inner one the
  // properties of a single instance. The order matters, because some replies depend on which
  // instance comes first.
  std::vector<std::vector<rt::WmiProperty>> instances;
};

// Returns a new table by value on each call, so a test can drop or alter classes in its copy
// without affecting another test.
inline std::vector<FixtureClass> FullComputer() {
  using V = rt::WmiValue;
  // Extra instances are there to catch a wrong choice. The second disk and the second cache hold
  // different values, none of which may reach a reply. Of the four network adapters, the first has
  // an address but IPEnabled false, the second holds nulls, and the third and fourth are both
  // enabled; the expected address is the third's, so neither "first with an address" nor "last
  // enabled" passes. In the braces of an entry, the outer pair is the instance list, the next one
  // instance, the innermost a name and its value.
  return {
      {"Win32_ComputerSystem", {{{"Name", V::OfText("KV-PC")}}}},
      // WMI matches class and property names without regard to case.
      {"WIN32_BASEBOARD", {{{"Product", V::OfText("P8H61-M LX")}}}},
      {"Win32_Processor", {{{"ProcessorId", V::OfText("BFEBFBFF000206A7")}}}},
      {"Win32_DiskDrive",
       {{{"Model", V::OfText("ST500DM002-1BD142")},
         {"MediaType", V::OfText("Fixed hard disk media")},
         {"Manufacturer", V::OfText("(标准磁盘驱动器)")},
         {"Description", V::OfText("磁盘驱动器")},
         {"TotalCylinders", V::Uint64(60801)},
         {"TotalHeads", V::Uint32(255)},
         {"SectorsPerTrack", V::Uint32(63)},
         {"Size", V::Uint64(500107862016)}},
        {{"Model", V::OfText("second disk")},
         {"MediaType", V::OfText("Removable Media")},
         {"Manufacturer", V::OfText("x")},
         {"Description", V::OfText("x")},
         {"TotalCylinders", V::Uint64(1)},
         {"TotalHeads", V::Uint32(1)},
         {"SectorsPerTrack", V::Uint32(1)},
         {"Size", V::Uint64(1)}}}},
      {"Win32_PhysicalMedia", {{{"SerialNumber", V::OfText("Z3T8ABCD")}}}},
      {"Win32_SoundDevice",
       {{{"Caption", V::OfText("Realtek High Definition Audio")},
         {"Description", V::OfText("Realtek 高清晰音频")},
         {"Name", V::OfText("Realtek HD Audio")},
         {"Manufacturer", V::OfText("Realtek")}}}},
      {"Win32_VideoController",
       {{{"Caption", V::OfText("NVIDIA GeForce GT 630")},
         {"CurrentHorizontalResolution", V::Uint32(1920)},
         {"CurrentVerticalResolution", V::Uint32(1080)},
         {"VideoArchitecture", V::Uint16(5)},
         {"VideoMemoryType", V::Uint16(2)},
         {"AdapterRAM", V::Uint32(1073741824)},
         {"CurrentBitsPerPixel", V::Uint32(32)},
         {"Description", V::OfText("NVIDIA GeForce GT 630 (Microsoft Corporation - WDDM v1.1)")},
         {"MaxRefreshRate", V::Uint32(75)},
         {"MinRefreshRate", V::Uint32(50)},
         {"AdapterDACType", V::OfText("Integrated RAMDAC")},
         {"VideoProcessor", V::OfText("GeForce GT 630")}}}},
      {"Win32_BIOS",
       {{{"Name", V::OfText("BIOS Date: 04/19/12 Ver: 08.00.15")},
         {"Manufacturer", V::OfText("American Megatrends Inc.")},
         {"InstallDate", V::OfText("20120419000000.000000+000")},
         {"Caption", V::OfText("BIOS Date: 04/19/12")},
         {"SerialNumber", V::OfText("System Serial Number")},
         {"SMBIOSBIOSVersion", V::OfText("0801")},
         {"PrimaryBIOS", V::Boolean(true)}}}},
      {"Win32_LogicalMemoryConfiguration", {{{"TotalPhysicalMemory", V::Uint32(4194304)}}}},
      {"Win32_NetworkAdapterConfiguration",
       {{{"MACAddress", V::OfText("00:50:56:C0:00:01")}, {"IPEnabled", V::Boolean(false)}},
        {{"MACAddress", V::Null()}, {"IPEnabled", V::Null()}},
        {{"MACAddress", V::OfText("00:1E:4F:12:34:56")}, {"IPEnabled", V::Boolean(true)}},
        {{"MACAddress", V::OfText("00:1E:4F:AB:CD:EF")}, {"IPEnabled", V::Boolean(true)}}}},
      {"Win32_CDROMDrive",
       {{{"Drive", V::OfText("E:")},
         {"Manufacturer", V::OfText("(标准 CD-ROM 驱动器)")},
         {"Description", V::OfText("CD-ROM 驱动器")},
         {"Caption", V::OfText("HL-DT-ST DVDRAM GH24NS95 ATA Device")}}}},
      {"Win32_OperatingSystem",
       {{{"Name", V::OfText("Microsoft Windows 7 旗舰版 |C:\\Windows|\\Device\\Harddisk0\\Partition2")},
         {"OSType", V::Uint16(18)},
         {"CodeSet", V::OfText("936")},
         {"InstallDate", V::OfText("20130105093012.000000+480")},
         {"SizeStoredInPagingFiles", V::Uint64(4193848)},
         {"Caption", V::OfText("Microsoft Windows 7 旗舰版 ")},
         {"TotalVisibleMemorySize", V::Uint64(4193848)}}}},
      {"Win32_CacheMemory",
       {{{"Level", V::Uint16(3)},
         {"WritePolicy", V::Uint16(3)},
         {"ErrorCorrectType", V::Uint16(5)},
         {"CacheType", V::Uint16(5)},
         {"Associativity", V::Uint16(7)},
         {"ReplacementPolicy", V::Uint16(1)}},
        {{"Level", V::Uint16(4)},
         {"WritePolicy", V::Uint16(4)},
         {"ErrorCorrectType", V::Uint16(4)},
         {"CacheType", V::Uint16(4)},
         {"Associativity", V::Uint16(4)},
         {"ReplacementPolicy", V::Uint16(4)}}}},
      {"Win32_SystemSlot",
       {{{"SlotDesignation", V::OfText("PCIEX16_1")}, {"MaxDataWidth", V::Uint16(8)}}}},
  };
}

// The reply of each key number (1 to 14) to FullComputer(), line by line.
inline std::vector<std::vector<rt::Text>> FullComputerReplies() {
  // Key k is at index k - 1. Sizes are scaled and not cut off: 500107862016 bytes / 1024^3 is
  // about 465.76, giving 466GB, and 4193848 / 1024 is about 4095.55, giving 4096MB, while the
  // paging file size with the same number stays unscaled. The two resolution values join into one
  // line, so the display's 12 properties give 11 lines. Keys 1 and 10 carry no label, a true
  // Boolean reads "True", and the trailing space of the system caption must survive.
  return {
      {"KV-PC"},
      {"主板.型号:P8H61-M LX"},
      {"CPU.序列号:BFEBFBFF000206A7"},
      {"硬盘.型号:ST500DM002-1BD142", "硬盘.介质类型:Fixed hard disk media",
       "硬盘.制造商:(标准磁盘驱动器)", "硬盘.描述:磁盘驱动器", "硬盘.磁头柱面数:60801",
       "硬盘.磁头数:255", "硬盘.磁道扇区:63", "硬盘.大小:466GB"},
      {"硬盘.序列号:Z3T8ABCD"},
      {"声卡.型号:Realtek High Definition Audio", "声卡.描述:Realtek 高清晰音频",
       "声卡.名称:Realtek HD Audio", "声卡.制造商:Realtek"},
      {"显卡.型号:NVIDIA GeForce GT 630", "显卡.当前屏幕分辨率:1920×1080", "显卡.视频构架:5",
       "显卡.存储器类型:2", "显卡.显存:1024MB", "显卡.当前位像素:32",
       "显卡.名称:NVIDIA GeForce GT 630 (Microsoft Corporation - WDDM v1.1)",
       "显卡.最大刷新率:75", "显卡.最低刷新率:50", "显卡.适配器DAC类型:Integrated RAMDAC",
       "显卡.视频处理器型号:GeForce GT 630"},
      {"BIOS.版本号:BIOS Date: 04/19/12 Ver: 08.00.15", "BIOS.制造商:American Megatrends Inc.",
       "BIOS.安装日期:20120419000000.000000+000", "BIOS.标题:BIOS Date: 04/19/12",
       "BIOS.序列号:System Serial Number", "BIOS.SMBIOS的BIOS版本:0801", "BIOS.基本的BIOS:True"},
      {"内存.大小:4096MB"},
      {"00:1E:4F:12:34:56"},
      {"光驱.盘符:E:", "光驱.类型:(标准 CD-ROM 驱动器)", "光驱.描述:CD-ROM 驱动器",
       "光驱.厂家及型号:HL-DT-ST DVDRAM GH24NS95 ATA Device"},
      {"操作系统.名称及位置:Microsoft Windows 7 旗舰版 |C:\\Windows|\\Device\\Harddisk0\\Partition2",
       "操作系统.类型:18", "操作系统.代码集:936", "操作系统.安装日期:20130105093012.000000+480",
       "操作系统.分页文件大小:4193848", "操作系统.名称:Microsoft Windows 7 旗舰版 ",
       "操作系统.内存大小:4096MB"},
      {"高速缓存.级别:3", "高速缓存.写入策略:3", "高速缓存.正确的错误:5", "高速缓存.缓存类型:5",
       "高速缓存.结合力:7", "高速缓存.更换政策:1"},
      {"系统插槽.名称:PCIEX16_1", "系统插槽.最大数据宽度:8"},
  };
}

}  // namespace testing_support
