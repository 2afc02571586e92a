; roofjump's installer for Windows: per user, no administrator rights; the
; game in the user's programs folder, a Start-menu shortcut, an entry in
; "Apps" to remove it, and an uninstaller that removes every file it put
; there. scripts/windows.sh runs it with
;   makensis -DVERSION=1.1.0 -DSTAGE=folder -DOUTFILE=setup.exe -DICON=roofjump.ico
;            -DLISTS=folder
; with the file lists LISTS/install.nsh and LISTS/uninstall.nsh it writes.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\roofjump"

Name "roofjump"
Caption "roofjump ${VERSION} Setup"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\roofjump"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "roofjump"
VIAddVersionKey "FileDescription" "roofjump ${VERSION} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "MIT licence"

LicenseData "${STAGE}/LICENSE.txt"
Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "roofjump"
  SetShellVarContext current
  !include "${LISTS}/install.nsh"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  ; The shortcut starts the game in its folder.
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\roofjump.lnk" "$INSTDIR\roofjump.exe" "" "$INSTDIR\roofjump.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "roofjump"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\roofjump.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\roofjump.lnk"
  ; Only the files it installed: pictures of the player's own beside them stay.
  !include "${LISTS}/uninstall.nsh"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
