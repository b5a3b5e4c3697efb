/*
 * Holds the table of hardware keys and turns WMI instances into labelled reply lines.
 * TraitProperties flattens a key's lines into the list of names to query, and BuildTraitReply
 * later walks the returned values in that same order through LineValue, which advances a shared
 * position. The two must therefore change together. One value that cannot be converted empties the
 * whole reply, not just its own line.
 */
#include "sysinfo/hardware_traits.h"

#include <optional>

#include "sysinfo/script_values.h"

namespace korvane {
namespace {

using rt::Text;
using rt::WmiInstance;

// The divisor depends on the unit WMI reports in: byte counts take kMega for MB or kGiga for GB,
// while the memory rows hold kilobytes and take kKilo for MB, so 8388608 becomes 8192MB.
constexpr double kKilo = 1024.0;
constexpr double kMega = 1024.0 * 1024.0;
constexpr double kGiga = 1024.0 * 1024.0 * 1024.0;

constexpr TraitLine kComputerName[] = {{"", "Name"}};
constexpr TraitLine kBaseboard[] = {{"主板.型号:", "product"}};
constexpr TraitLine kProcessor[] = {{"CPU.序列号:", "ProcessorId"}};
constexpr TraitLine kDiskDrive[] = {
    {"硬盘.型号:", "Model"},
    {"硬盘.介质类型:", "MediaType"},
    {"硬盘.制造商:", "Manufacturer"},
    {"硬盘.描述:", "Description"},
    {"硬盘.磁头柱面数:", "TotalCylinders"},
    {"硬盘.磁头数:", "TotalHeads"},
    {"硬盘.磁道扇区:", "SectorsPerTrack"},
    {"硬盘.大小:", "Size", nullptr, kGiga, "GB"},
};
constexpr TraitLine kPhysicalMedia[] = {{"硬盘.序列号:", "SerialNumber"}};
constexpr TraitLine kSoundDevice[] = {
    {"声卡.型号:", "Caption"},
    {"声卡.描述:", "Description"},
    {"声卡.名称:", "Name"},
    {"声卡.制造商:", "Manufacturer"},
};
constexpr TraitLine kVideoController[] = {
    {"显卡.型号:", "Caption"},
    {"显卡.当前屏幕分辨率:", "CurrentHorizontalResolution", "CurrentVerticalResolution"},
    {"显卡.视频构架:", "VideoArchitecture"},
    {"显卡.存储器类型:", "VideoMemoryType"},
    {"显卡.显存:", "AdapterRAM", nullptr, kMega, "MB"},
    {"显卡.当前位像素:", "CurrentBitsPerPixel"},
    {"显卡.名称:", "Description"},
    {"显卡.最大刷新率:", "MaxRefreshRate"},
    {"显卡.最低刷新率:", "MinRefreshRate"},
    {"显卡.适配器DAC类型:", "AdapterDACType"},
    {"显卡.视频处理器型号:", "VideoProcessor"},
};
constexpr TraitLine kBios[] = {
    {"BIOS.版本号:", "Name"},
    {"BIOS.制造商:", "Manufacturer"},
    {"BIOS.安装日期:", "InstallDate"},
    {"BIOS.标题:", "Caption"},
    {"BIOS.序列号:", "SerialNumber"},
    {"BIOS.SMBIOS的BIOS版本:", "SMBIOSBIOSVersion"},
    {"BIOS.基本的BIOS:", "PrimaryBIOS"},
};
constexpr TraitLine kMemory[] = {{"内存.大小:", "TotalPhysicalMemory", nullptr, kKilo, "MB"}};
constexpr TraitLine kMacAddress[] = {{"", "MacAddress"}};
constexpr TraitLine kCdromDrive[] = {
    {"光驱.盘符:", "Drive"},
    {"光驱.类型:", "Manufacturer"},
    {"光驱.描述:", "Description"},
    {"光驱.厂家及型号:", "Caption"},
};
constexpr TraitLine kOperatingSystem[] = {
    {"操作系统.名称及位置:", "Name"},
    {"操作系统.类型:", "OSType"},
    {"操作系统.代码集:", "CodeSet"},
    {"操作系统.安装日期:", "InstallDate"},
    {"操作系统.分页文件大小:", "SizeStoredInPagingFiles"},
    {"操作系统.名称:", "Caption"},
    {"操作系统.内存大小:", "TotalVisibleMemorySize", nullptr, kKilo, "MB"},
};
constexpr TraitLine kCacheMemory[] = {
    {"高速缓存.级别:", "Level"},
    {"高速缓存.写入策略:", "WritePolicy"},
    {"高速缓存.正确的错误:", "ErrorCorrectType"},
    {"高速缓存.缓存类型:", "CacheType"},
    {"高速缓存.结合力:", "Associativity"},
    {"高速缓存.更换政策:", "ReplacementPolicy"},
};
constexpr TraitLine kSystemSlot[] = {
    {"系统插槽.名称:", "SlotDesignation"},
    {"系统插槽.最大数据宽度:", "MaxDataWidth"},
};

// A row's position plus one is its key number, and FillSystemInfoTree asks by number, so inserting
// or moving a row changes what those numbers fetch.
constexpr TraitKey kTraitKeys[] = {
    {"计算机名", "Win32_ComputerSystem", kComputerName},
    {"主板", "Win32_baseboard", kBaseboard},
    {"CPUID", "Win32_Processor", kProcessor},
    {"硬盘", "Win32_DiskDrive", kDiskDrive},
    {"硬盘序列号", "Win32_PhysicalMedia", kPhysicalMedia},
    {"声卡", "Win32_SoundDevice", kSoundDevice},
    {"显卡", "Win32_VideoController", kVideoController},
    {"BIOS", "Win32_BIOS", kBios},
    {"内存", "Win32_LogicalMemoryConfiguration", kMemory},
    {"MAC", "Win32_NetworkAdapterConfiguration", kMacAddress, "IPEnabled"},
    {"光驱", "Win32_CDROMDrive", kCdromDrive},
    {"操作系统", "Win32_OperatingSystem", kOperatingSystem},
    {"高速缓存", "Win32_CacheMemory", kCacheMemory},
    {"系统插槽", "Win32_SystemSlot", kSystemSlot},
};

// The value of one line, or nothing where the script would stop. `next` walks the instance's
// values in the order of TraitProperties.
std::optional<Text> LineValue(const TraitLine& line, const WmiInstance& instance, std::size_t& next) {
  // The index is unchecked here; BuildTraitReply has already compared the instance's size with the
  // property count.
  const rt::WmiValue& first = instance[next++];
  // A size line consumes one value, so a row must not set both a divisor and a second property, or
  // later lines would read shifted values. A Size text of 500107862016 over kGiga is about 465.76
  // and gives 466GB; a null gives the bare unit.
  if (line.divisor > 0) {
    std::optional<Text> quotient = RoundedQuotientText(first, line.divisor);
    if (!quotient) return std::nullopt;
    return *quotient + line.unit;
  }
  std::optional<Text> text = ConcatenatedText(first);
  if (!text || line.secondProperty == nullptr) return text;
  // Moves the position a second time, matching the extra name TraitProperties added: 1920 and 1080
  // become 1920×1080.
  std::optional<Text> second = ConcatenatedText(instance[next++]);
  if (!second) return std::nullopt;
  return *text + "×" + *second;
}

}  // namespace

std::span<const TraitKey> TraitKeys() { return kTraitKeys; }

const TraitKey* FindTraitKey(const Text& key) {
  for (const TraitKey& entry : kTraitKeys) {
    // Points into the static table, so the result stays valid for the whole run and is not the
    // caller's to free.
    if (key == entry.key) return &entry;
  }
  return nullptr;
}

std::vector<Text> TraitProperties(const TraitKey& key) {
  std::vector<Text> names;
  for (const TraitLine& line : key.lines) {
    names.emplace_back(line.property);
    if (line.secondProperty != nullptr) names.emplace_back(line.secondProperty);
  }
  // Goes last because BuildTraitReply takes the selector's value from the back of each instance.
  if (key.selector != nullptr) names.emplace_back(key.selector);
  return names;
}

Text BuildTraitReply(const TraitKey& key, const std::vector<WmiInstance>& instances) {
  const std::size_t width = TraitProperties(key).size();
  for (const WmiInstance& instance : instances) {
    // Keeps LineValue inside the instance, and back() off an empty one when there is a selector.
    if (instance.size() != width) return {};
    if (key.selector != nullptr) {
      std::optional<bool> qualifies = IsTrue(instance.back());
      // A selector that reads as neither true nor false ends the search with an empty reply; false
      // or null only moves on to the next instance.
      if (!qualifies) return {};
      if (!*qualifies) continue;
    }
    Text reply;
    std::size_t next = 0;
    for (std::size_t i = 0; i < key.lines.size(); ++i) {
      std::optional<Text> value = LineValue(key.lines[i], instance, next);
      if (!value) return {};
      if (i > 0) reply += "\r\n";
      reply += key.lines[i].label + *value;
    }
    return reply;
  }
  return {};
}

}  // namespace korvane
