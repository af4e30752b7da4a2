; The calcdesk installer: a per-user install without administrator rights into
; %LOCALAPPDATA%\Programs\calcdesk, a Start-menu shortcut that starts the program in that folder
; (where its settings file 65535.dll is), and an uninstaller in the user's list of installed apps.
;
; makensis -DVERSION=1.0.0 -DSTAGE=<installed folder> -DFILES=<files.nsh> -DICON=<calcdesk.ico>
;          -DOUTFILE=<setup.exe> [-DSIGN_SCRIPT=<sign.sh>] calcdesk.nsi
;
; STAGE is the folder that `cmake --install` filled; FILES (written by nsis_files.cmake from it)
; holds the macros calcdesk_install_files and calcdesk_uninstall_files, one line per file, so the
; uninstaller deletes exactly what the installer wrote and nothing else in the folder.
; SIGN_SCRIPT (packages.cmake gives it when the build signs) signs the uninstaller before it is
; packed; the installer itself is signed after makensis.
;
; The settings file holds the user's colours and is rewritten by the program at every start: the
; installer puts the default one in place only where there is none, so an upgrade or a repair keeps
; the user's colours; the uninstaller keeps it unless the user asks for it to go (a silent
; uninstall keeps it), as removing the Debian package keeps the user's settings file. A later
; install then finds the colours where they were.

Target amd64-unicode
Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma
; The installed files get the install's time, not the build's: the same source makes the same
; installer.
SetDateSave off

!ifndef VERSION | STAGE | FILES | ICON | OUTFILE
  !error "VERSION, STAGE, FILES, ICON and OUTFILE must be defined (see the top of this file)"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\calcdesk"
!define PUBLISHER "calcdesk developers"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "${FILES}"

Name "calcdesk"
OutFile "${OUTFILE}"
!ifdef SIGN_SCRIPT
  !uninstfinalize 'sh "${SIGN_SCRIPT}" "%1" "calcdesk uninstaller"' = 0
!endif
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\calcdesk"
; An upgrade goes where the installed copy is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "calcdesk"
VIAddVersionKey /LANG=0 "FileDescription" "calcdesk ${VERSION} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a system in neither language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

LangString SHORTCUT_NAME ${LANG_ENGLISH} "Калькулятор (calcdesk)"
LangString SHORTCUT_NAME ${LANG_RUSSIAN} "Калькулятор (calcdesk)"
LangString SHORTCUT_DESCRIPTION ${LANG_ENGLISH} "Calculator, triangle and quadratic equation solver, number base converter"
LangString SHORTCUT_DESCRIPTION ${LANG_RUSSIAN} "Калькулятор, решение треугольников и квадратных уравнений, перевод чисел между системами счисления"
LangString REMOVE_SETTINGS ${LANG_ENGLISH} "Also remove the settings file 65535.dll with your colour scheme?$\r$\n$\r$\nKeep it and a later install of calcdesk in the same folder starts with your colours."
LangString REMOVE_SETTINGS ${LANG_RUSSIAN} "Удалить и файл настроек 65535.dll с вашей цветовой схемой?$\r$\n$\r$\nЕсли его оставить, calcdesk, установленный снова в эту же папку, запустится с вашими цветами."
LangString SETTINGS_KEPT ${LANG_ENGLISH} "The settings file $INSTDIR\65535.dll is kept."
LangString SETTINGS_KEPT ${LANG_RUSSIAN} "Файл настроек $INSTDIR\65535.dll сохранён."

Function StartProgram
  ; The program reads its settings file from the folder it is started in.
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\calcdesk.exe"'
FunctionEnd

Section "calcdesk"
  SetOutPath "$INSTDIR"
  !insertmacro calcdesk_install_files
  ; The default settings file only where the user has none.
  SetOutPath "$INSTDIR"
  SetOverwrite off
  File "${STAGE}\65535.dll"
  SetOverwrite on

  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut's working folder is $OUTPATH, the folder of the settings file.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\$(SHORTCUT_NAME).lnk" "$INSTDIR\calcdesk.exe" "" \
      "$INSTDIR\calcdesk.exe" 0 SW_SHOWNORMAL "" "$(SHORTCUT_DESCRIPTION)"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Калькулятор (calcdesk)"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\calcdesk.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ; The shortcut's name, so that the uninstaller removes the one this install made even when it
  ; runs in the other language.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "ShortcutName" "$(SHORTCUT_NAME)"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "ShortcutName"
  ${If} $0 == ""
    StrCpy $0 "$(SHORTCUT_NAME)"
  ${EndIf}
  Delete "$SMPROGRAMS\$0.lnk"

  !insertmacro calcdesk_uninstall_files
  Delete "$INSTDIR\uninstall.exe"

  ${If} ${FileExists} "$INSTDIR\65535.dll"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(REMOVE_SETTINGS)" /SD IDNO IDNO keep_settings
    Delete "$INSTDIR\65535.dll"
    Goto settings_done
  keep_settings:
    DetailPrint "$(SETTINGS_KEPT)"
  settings_done:
  ${EndIf}
  ; Only an empty folder goes: anything the user put there stays.
  RMDir "$INSTDIR"

  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
