// The services the optimizer tunes: 79 Windows services in three groups, always taken in the order
// disable, manual, automatic, and within a group in table order. This is the only copy of the
// table; the optimizer, its tests and the restore batch's checks read it from here.
#pragma once

#include <span>

namespace korvane {

// One service: the name Windows registers it under (ASCII letters and digits, as `sc` takes it)
// and its English display name (printable ASCII, used only in progress lines).
struct ServiceEntry {
  const char* keyName;
  const char* displayName;
  bool started = false;  // manual group only: started instead of stopped after its start type
};

enum class ServiceGroupKind { Disable, Manual, Automatic };

struct ServiceGroup {
  ServiceGroupKind kind;
  std::span<const ServiceEntry> entries;
};

inline constexpr ServiceEntry kDisableGroup[] = {
    {"Alerter", "Alerter"},
    {"ClipSrv", "ClipBook"},
    {"TrkWks", "Distributed Link Tracking Client"},
    {"MSDTC", "Distributed Transaction Coordinator"},
    {"ERSvc", "Error Reporting Service"},
    {"FastUserSwitchingCompatibility", "Fast User Switching Compatibility"},
    {"helpsvc", "Help and Support"},
    {"HidServ", "Human Interface Device Access"},
    {"ImapiService", "IMAPI CD-Burning COM Service"},
    {"CiSvc", "Indexing Service"},
    {"Messenger", "Messenger"},
    {"SwPrv", "MS Software Shadow Copy Provider"},
    {"mnmsrvc", "NetMeeting Remote Desktop Sharing"},
    {"NetDDE", "Network DDE"},
    {"NetDDEdsdm", "Network DDE DSDM"},
    {"RSVP", "QoS RSVP"},
    {"RemoteRegistry", "Remote Registry"},
    {"NtmsSvc", "Removable Storage"},
    {"RemoteAccess", "Routing and Remote Access"},
    {"seclogon", "Secondary Logon"},
    {"wscsvc", "Security Center"},
    {"ShellHWDetection", "Shell Hardware Detection"},
    {"SENS", "System Event Notification"},
    {"srservice", "System Restore Service"},
    {"TlntSvr", "Telnet"},
    {"TermService", "Terminal Services"},
    {"UPS", "Uninterruptible Power Supply"},
    {"VSS", "Volume Shadow Copy"},
    {"WebClient", "WebClient"},
    {"W32Time", "Windows Time"},
};

inline constexpr ServiceEntry kManualGroup[] = {
    {"AppMgmt", "Application Management"},
    {"COMSysApp", "COM+ System Application"},
    {"HTTPFilter", "HTTP SSL"},
    {"dmadmin", "Logical Disk Manager Administrative Service"},
    {"Netlogon", "Net Logon"},
    {"Netman", "Network Connections", true},
    {"xmlprov", "Network Provisioning Service"},
    {"NtLmSsp", "NT LM Security Support Provider"},
    {"SysmonLog", "Performance Logs and Alerts"},
    {"WmdmPmSN", "Portable Media Serial Number Service"},
    {"RasAuto", "Remote Access Auto Connection Manager"},
    {"RasMan", "Remote Access Connection Manager", true},
    {"RDSessMgr", "Remote Desktop Help Session Manager"},
    {"RpcLocator", "Remote Procedure Call (RPC) Locator"},
    {"SCardSvr", "Smart Card"},
    {"SSDPSRV", "SSDP Discovery Service", true},
    {"TapiSrv", "Telephony", true},
    {"stisvc", "Windows Image Acquisition (WIA)"},
    {"MSIServer", "Windows Installer"},
    {"Wmi", "Windows Management Instrumentation Driver Extensions"},
    {"WmiApSrv", "WMI Performance Adapter"},
};

inline constexpr ServiceEntry kAutomaticGroup[] = {
    {"ALG", "Application Layer Gateway Service"},
    {"wuauserv", "Automatic Updates"},
    {"BITS", "Background Intelligent Transfer Service"},
    {"EventSystem", "COM+ Event System"},
    {"Browser", "Computer Browser"},
    {"CryptSvc", "Cryptographic Services"},
    {"DcomLaunch", "DCOM Server Process Launcher"},
    {"Dhcp", "DHCP Client"},
    {"Dnscache", "DNS Client"},
    {"Eventlog", "Event Log"},
    {"PolicyAgent", "IPSEC Services"},
    {"dmserver", "Logical Disk Manager"},
    {"Nla", "Network Location Awareness (NLA)"},
    {"PlugPlay", "Plug and Play"},
    {"Spooler", "Print Spooler"},
    {"ProtectedStorage", "Protected Storage"},
    {"RpcSs", "Remote Procedure Call (RPC)"},
    {"SamSs", "Security Accounts Manager"},
    {"lanmanserver", "Server"},
    {"Schedule", "Task Scheduler"},
    {"LmHosts", "TCP/IP NetBIOS Helper"},
    {"Themes", "Themes"},
    {"upnphost", "Universal Plug and Play Device Host"},
    {"AudioSrv", "Windows Audio"},
    {"SharedAccess", "Windows Firewall/Internet Connection Sharing (ICS)"},
    {"winmgmt", "Windows Management Instrumentation"},
    {"WZCSVC", "Wireless Zero Configuration"},
    {"lanmanworkstation", "Workstation"},
};

inline constexpr ServiceGroup kServiceGroups[] = {
    {ServiceGroupKind::Disable, kDisableGroup},
    {ServiceGroupKind::Manual, kManualGroup},
    {ServiceGroupKind::Automatic, kAutomaticGroup},
};

}  // namespace korvane
