; The installer of Velorim for 64-bit Windows, in French. scripts/windows.sh makes it with
;   makensis -INPUTCHARSET UTF8 -DVERSION=<x.y> -DFILE_VERSION=<x.y.0.0> -DPROGRAMS=<folder>
;            -DUNINSTALL_FILES=<file.nsh> -DSIZE_KB=<n> -DOUTFILE=<setup.exe> windows/installer.nsi
; where <folder> holds the programs with everything they load, and <file.nsh> deletes each of
; its files and folders. Run by a user without administrator rights, it installs for that user;
; run as administrator, for all users (an administrator may choose, or give /CurrentUser).
; /S installs silently. Each installation is listed among the system's programs with its
; uninstaller; the pupils' data, under their application data folder, is never removed.

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velorim"
!define UNINSTALLER "uninstall.exe"
!define TRAINER "Velorim.exe"
!define TRAINER_LINK "$SMPROGRAMS\Velorim.lnk"
!define FICHE "velorim-fiche.exe"
!define FICHE_LINK "$SMPROGRAMS\Velorim – fiches d'exercices.lnk"

Name "Velorim"
OutFile "${OUTFILE}"
BrandingText "Velorim ${VERSION}"

VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1036 "ProductName" "Velorim"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de Velorim"
VIAddVersionKey /LANG=1036 "LegalCopyright" "Les développeurs de Velorim, GNU GPL 3"

; For all users when the installer runs as administrator, else for the current user; the
; uninstaller finds the mode from the entry that the installation left.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Velorim"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "UninstallString"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh

!define MUI_ICON "${__FILEDIR__}/../app/resources/velorim.ico"
!define MUI_UNICON "${__FILEDIR__}/../app/resources/velorim.ico"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Cet assistant va installer Velorim, l'entraînement pas à pas à la \
    trigonométrie du triangle rectangle, et Velorim – fiches d'exercices, qui crée des fiches \
    d'exercices à imprimer avec leur corrigé.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${TRAINER}"
!define MUI_FINISHPAGE_RUN_TEXT "Lancer Velorim"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowFinishPage
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "French"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

; The trainer started from the last page would run with the installer's rights and account:
; with administrator rights, maybe an administrator's account and not the pupil's, whose settings
; would go there. Only an installer without those rights offers to start it.
Function ShowFinishPage
    ${If} $MultiUser.Privileges == "Admin"
    ${OrIf} $MultiUser.Privileges == "Power"
        SendMessage $mui.FinishPage.Run ${BM_SETCHECK} ${BST_UNCHECKED} 0
        ShowWindow $mui.FinishPage.Run ${SW_HIDE}
    ${EndIf}
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section
    ; An earlier installation in the same folder is removed first, so that none of its files
    ; stays behind that the new uninstaller would not know.
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
    ${AndIf} ${FileExists} "$INSTDIR\${UNINSTALLER}"
        ExecWait '"$INSTDIR\${UNINSTALLER}" /S /$MultiUser.InstallMode _?=$INSTDIR'
        Delete "$INSTDIR\${UNINSTALLER}"
    ${EndIf}

    SetOutPath "$INSTDIR"
    File /r "${PROGRAMS}/*"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateShortcut "${TRAINER_LINK}" "$INSTDIR\${TRAINER}" "" "$INSTDIR\${TRAINER}" 0 \
        SW_SHOWNORMAL "" "S'entraîner pas à pas à la trigonométrie du triangle rectangle"
    CreateShortcut "${FICHE_LINK}" "$INSTDIR\${FICHE}" "" "$INSTDIR\${FICHE}" 0 \
        SW_SHOWNORMAL "" "Créer des fiches d'exercices de trigonométrie à imprimer, avec leur corrigé"

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Velorim"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Les développeurs de Velorim"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "https://velorim.org/"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${TRAINER},0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
        '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "${TRAINER_LINK}"
    Delete "${FICHE_LINK}"
    !include "${UNINSTALL_FILES}"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
