import type { Dictionary } from "../../i18n/translate";

/** Spanish texts of the desktop host's own parts of the interface (title bar, update banner). */
export default {
  // Title bar
  "Menu": "Menú",
  "Abrir no início do Windows": "Abrir al iniciar Windows",
  "Recarregar": "Recargar",
  "Redefinir dados locais (sair)": "Restablecer datos locales (salir)",
  "Sair do Talvora": "Salir de Talvora",
  "Minimizar": "Minimizar",
  "Maximizar": "Maximizar",
  "Fechar": "Cerrar",
  // Update banner
  "Nova atualização disponível": "Nueva actualización disponible",
  "Versão {version}": "Versión {version}",
  "Atualizar agora": "Actualizar ahora",
  "Depois": "Más tarde",
  "Baixando…": "Descargando…",
  "Instalando… o app vai reiniciar.": "Instalando… la app se reiniciará.",
} satisfies Dictionary;
