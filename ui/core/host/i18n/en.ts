import type { Dictionary } from "../../i18n/translate";

/** English texts of the desktop host's own parts of the interface (title bar, update banner). */
export default {
  // Title bar
  "Menu": "Menu",
  "Abrir no início do Windows": "Open at Windows startup",
  "Recarregar": "Reload",
  "Redefinir dados locais (sair)": "Reset local data (sign out)",
  "Sair do Talvora": "Quit Talvora",
  "Minimizar": "Minimize",
  "Maximizar": "Maximize",
  "Fechar": "Close",
  // Update banner
  "Nova atualização disponível": "New update available",
  "Versão {version}": "Version {version}",
  "Atualizar agora": "Update now",
  "Depois": "Later",
  "Baixando…": "Downloading…",
  "Instalando… o app vai reiniciar.": "Installing… the app will restart.",
} satisfies Dictionary;
