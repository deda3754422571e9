import type { Dictionary } from "../../i18n/translate";

/** Spanish texts of the client core (configuration, session, sign-in, request layer). */
export default {
  "Carregando…": "Cargando…",
  "Talvora": "Talvora",
  // Request layer
  "Sem conexão com a API ({base}). Verifique a internet e tente de novo.":
    "Sin conexión con la API ({base}). Verifica tu conexión a internet e inténtalo de nuevo.",
  "O servidor está reiniciando (plano grátis). Aguarde alguns segundos e tente de novo.":
    "El servidor se está reiniciando (plan gratuito). Espera unos segundos e inténtalo de nuevo.",
  "Resposta inesperada do servidor. Recarregue a página (Ctrl+Shift+R) e tente novamente.":
    "Respuesta inesperada del servidor. Recarga la página (Ctrl+Shift+R) e inténtalo de nuevo.",
  "Sua sessão expirou. Faça login novamente.": "Tu sesión ha expirado. Inicia sesión de nuevo.",
  "erro interno do servidor": "error interno del servidor",
  "Erro {status}": "Error {status}",
  // Login page
  "Bem-vindo de volta": "Bienvenido de nuevo",
  "Entre na sua conta Talvora": "Inicia sesión en tu cuenta de Talvora",
  "Google": "Google",
  "ou": "o",
  "Email": "Correo electrónico",
  "Senha": "Contraseña",
  "Mostrar": "Mostrar",
  "Ocultar": "Ocultar",
  "Entrar": "Entrar",
  "Entrando…": "Entrando…",
  "Entrar e participar": "Entrar y unirme",
  "Esqueci a senha": "Olvidé mi contraseña",
  "Quer usar a Talvora?": "¿Quieres usar Talvora?",
  "Solicitar acesso": "Solicitar acceso",
  "Não tem conta?": "¿No tienes cuenta?",
  "Criar conta": "Crear cuenta",
  "Enviamos um código para": "Enviamos un código a",
  "Digite-o abaixo para entrar.": "Escríbelo abajo para entrar.",
  "Código de verificação": "Código de verificación",
  "Lembrar este dispositivo por 30 dias": "Recordar este dispositivo durante 30 días",
  "Verificando…": "Verificando…",
  "Voltar": "Volver",
  "Reenviar código": "Reenviar código",
  "Código reenviado.": "Código reenviado.",
  "Entre com sua conta para participar de": "Entra con tu cuenta para unirte a",
  "como": "como",
  "Este convite é inválido ou expirou — você ainda pode entrar normalmente.":
    "Esta invitación no es válida o ha caducado — aún puedes entrar normalmente.",
  "Não foi possível concluir o login social. Tente novamente.": "No se pudo completar el inicio de sesión social. Inténtalo de nuevo.",
  "Falha ao entrar com o provedor. Tente novamente.": "Error al entrar con el proveedor. Inténtalo de nuevo.",
  "Preencha e-mail e senha.": "Completa el correo electrónico y la contraseña.",
  "Falha ao entrar.": "Error al entrar.",
  "Digite o código que enviamos.": "Escribe el código que te enviamos.",
  "Código inválido.": "Código no válido.",
  "Não consegui reenviar agora. Tente em instantes.": "No se pudo reenviar ahora. Inténtalo en unos instantes.",
  "Sair de TODOS os dispositivos? Você (e qualquer outra sessão sua) precisará entrar de novo.":
    "¿Cerrar sesión en TODOS los dispositivos? Tú (y cualquier otra sesión tuya) tendrás que entrar de nuevo.",
  // Member roles
  "Dono": "Propietario",
  "Administrador": "Administrador",
  "Designer": "Diseñador",
  "Publicitário": "Publicista",
  "Membro": "Miembro",
  // Signed-in stand-in and unavailable pages
  "Você entrou como {name}.": "Has entrado como {name}.",
  "As páginas do workspace ainda não estão disponíveis nesta versão.": "Las páginas del workspace aún no están disponibles en esta versión.",
  "Sair": "Salir",
  "Página ainda não disponível": "Página aún no disponible",
  "A página {path} ainda não está disponível nesta versão do Talvora.": "La página {path} aún no está disponible en esta versión de Talvora.",
  "Ir para o início": "Ir al inicio",
} satisfies Dictionary;
